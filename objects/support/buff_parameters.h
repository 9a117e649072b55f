#pragma once
// The parameters of one buff: the rows of "BuffParameters" with its "BuffID",
// by "ParameterName" (byte order); a later row of a name replaces an earlier.
#include <cstdint>
#include <map>
#include <string>

struct FdbRowView;

struct BuffParameter {
    float m_numberValue = 0.0f;    // "NumberValue"
    std::string m_stringValue;     // "StringValue"
    std::int32_t m_effectId = -1;  // "EffectID"
};

using BuffParameterMap = std::map<std::string, BuffParameter>;

// Files one row under its name; every field is assigned, a column that is
// empty or of another type giving the default.
void AddBuffParameterRow(BuffParameterMap& parameters, const FdbRowView& row);
// Reads every row of the buff through the game-object interface (request
// 5030); false when the database or the table is not there.
bool ReadBuffParameters(std::int32_t buffId, BuffParameterMap& parameters);
