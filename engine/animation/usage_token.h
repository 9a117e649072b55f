// A usage token: a counted object with nothing of its own. Every holder of a
// loaded model's objects keeps a reference to the token, so its reference
// count tells how many holders still use the model.
#pragma once

#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"

class NiUsageToken : public NiRefObject {};

using NiUsageTokenPtr = NiRefPtr<NiUsageToken>;
