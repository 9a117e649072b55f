#pragma once
// One tested requirement of a use or precondition check, as the precondition
// component builds it; CheckUseRequirements holds lists of them. No
// conversion of the messages reads or writes them.
#include <cstdint>
#include <string>
#include <vector>

struct PreconditionCheckResult {
    std::int32_t iPreconditionID = -1;
    std::int32_t iIconID = -1;
    std::int32_t iType = 0;
    std::u16string wsSpareText;
    std::u16string wsFailureText;
    std::int32_t iTargetCount = 0;
    std::int32_t iFirstTargetKOT = -1;
    bool bFailed = false;
    bool bGroupFailed = true;
};

using PreconditionCheckResults = std::vector<PreconditionCheckResult>;
