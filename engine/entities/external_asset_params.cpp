#include "engine/entities/external_asset_params.h"

NiImplementRootRTTI(NiExternalAssetParams);

NiExternalAssetParams::~NiExternalAssetParams() = default;
