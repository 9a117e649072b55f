#include "resources/fdb/client_database_xml.h"

#include <rapidxml/rapidxml.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "client/core/util/text_convert.h"
#include "resources/fdb/data_cache.h"
#include "resources/fdb/fdb_layout.h"
#include "resources/front/file_loader.h"

namespace client_database_xml_detail {

// Names are kept to 511 characters.
constexpr std::size_t kLongestName = 511;

std::string NameOf(const char* text, std::size_t size) {
    return std::string(text, std::min(size, kLongestName));
}

const rapidxml::xml_attribute<>* Attribute(const rapidxml::xml_node<>* node, const char* name) {
    return node->first_attribute(name);
}

bool StartsNoCase(const char* text, const char* prefix) {
    for (; *prefix; ++text, ++prefix) {
        char c = *text;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != *prefix) return false;
    }
    return true;
}

// The five entities of XML, decoded once; anything else stays as written.
std::string DecodeEntities(const char* text, std::size_t size) {
    static constexpr struct {
        const char* entity;
        char plain;
    } kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    out.reserve(size);
    for (std::size_t i = 0; i < size;) {
        bool replaced = false;
        if (text[i] == '&') {
            for (const auto& entity : kEntities) {
                const std::size_t length = std::strlen(entity.entity);
                if (size - i >= length && std::memcmp(text + i, entity.entity, length) == 0) {
                    out.push_back(entity.plain);
                    i += length;
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) out.push_back(text[i++]);
    }
    return out;
}

FdbWriteField ConvertValue(std::uint32_t type, const std::string& text) {
    switch (type) {
        case 1:
        case 2:
            return FdbWriteField::Int(static_cast<std::int32_t>(std::strtoll(text.c_str(), nullptr, 10)));
        case 3:
            return FdbWriteField::Float(std::strtof(text.c_str(), nullptr));
        case 4:
        case 8:
            return FdbWriteField::Text(DecodeEntities(text.data(), text.size()), type);
        case 5:
            return FdbWriteField::Bool(
                !(StartsNoCase(text.c_str(), "false") || StartsNoCase(text.c_str(), "0")));
        case 6:
        case 7:
            return FdbWriteField::Int64(std::strtoll(text.c_str(), nullptr, 10));
        default:
            return FdbWriteField::Null();
    }
}

// Per bucket of the count, the number of rows of the table.
void CountChains(const ClientDatabaseXml::Table& table, std::uint32_t count, std::uint32_t& used,
                 std::uint32_t& longest) {
    std::vector<std::uint32_t> chains(count, 0);
    for (const auto& [key, row] : table.rows) {
        ++chains[FdbBucketOfField(row.empty() ? FdbWriteField{} : row.front(), count)];
    }
    used = 0;
    longest = 1;
    for (std::uint32_t chain : chains) {
        if (chain > 0) ++used;
        longest = std::max(longest, chain);
    }
}

std::int32_t ReadTable(ClientDatabaseXml& database, const rapidxml::xml_node<>* element, bool merge) {
    const rapidxml::xml_attribute<>* nameAttribute = Attribute(element, "name");
    const std::string name =
        nameAttribute ? NameOf(nameAttribute->value(), nameAttribute->value_size()) : std::string();
    ClientDatabaseXml::Table& table = database.m_tables[name];

    std::uint32_t nextNumber = 0;
    if (const rapidxml::xml_node<>* columns = element->first_node("columns")) {
        for (const rapidxml::xml_node<>* column = columns->first_node(); column;
             column = column->next_sibling()) {
            if (column->type() != rapidxml::node_element) continue;
            const rapidxml::xml_attribute<>* columnName = Attribute(column, "name");
            const rapidxml::xml_attribute<>* typeName = Attribute(column, "type");
            if (!columnName || !typeName) continue;
            const std::int32_t type = ClientDatabaseXml::TypeOfName(typeName->value());
            if (type < 0) return -1;
            const std::uint32_t number = nextNumber++;
            if (number == 0 && type == 0) return -1;  // the key needs a value type
            const std::string key = NameOf(columnName->value(), columnName->value_size());
            if (merge) {
                auto known = table.columns.find(key);
                if (known == table.columns.end() || known->second.type != static_cast<std::uint32_t>(type) ||
                    known->second.number != number) {
                    return -1;
                }
            } else {
                table.columns.emplace(key,
                                      ClientDatabaseXml::Column{number, static_cast<std::uint32_t>(type)});
            }
        }
    }

    std::uint32_t columnCount = 0;
    for (const auto& [columnName, column] : table.columns)
        columnCount = std::max(columnCount, column.number + 1);
    if (const rapidxml::xml_node<>* rows = element->first_node("rows")) {
        for (const rapidxml::xml_node<>* rowElement = rows->first_node(); rowElement;
             rowElement = rowElement->next_sibling()) {
            if (rowElement->type() != rapidxml::node_element) continue;
            FdbWriteTable::Row row(columnCount);
            std::string keyText;
            for (const rapidxml::xml_attribute<>* value = rowElement->first_attribute(); value;
                 value = value->next_attribute()) {
                auto column = table.columns.find(NameOf(value->name(), value->name_size()));
                if (column == table.columns.end()) continue;
                const std::string text(value->value(), value->value_size());
                row[column->second.number] = ConvertValue(column->second.type, text);
                if (column->second.number == 0) keyText = FdbIsText(column->second.type) ? row[0].text : text;
            }
            table.rows[keyText] = std::move(row);
        }
    }
    return 0;
}

}  // namespace client_database_xml_detail

std::uint32_t NextPowerOfTwo(std::uint32_t n) {
    if (n == 0) return 0;
    std::uint32_t power = 1;
    while (power < n && power < 0x80000000u) power <<= 1;
    return power;
}

std::int32_t ClientDatabaseXml::TypeOfName(const char* name) {
    static constexpr struct {
        const char* prefix;
        std::int32_t type;
    } kTypes[] = {{"int", 1}, {"bit", 5}, {"rea", 3}, {"flo", 3}, {"nva", 4},
                  {"var", 4}, {"nch", 4}, {"cha", 4}, {"big", 6}, {"sma", 1},
                  {"tin", 1}, {"dat", 6}, {"tex", 8}, {"ima", 0}, {"xml", 8}};
    if (!name) return -1;
    for (const auto& entry : kTypes) {
        if (client_database_xml_detail::StartsNoCase(name, entry.prefix)) return entry.type;
    }
    return -1;
}

std::int32_t ClientDatabaseXml::Load(const std::string& path, bool merge) {
    const FileBufferRef buffer = ReadFileThroughHook(path, true);
    if (!buffer || !buffer->HasData() || buffer->size == 0) return -1;
    return LoadText(
        std::string(buffer->bytes.begin(), buffer->bytes.begin() + static_cast<std::ptrdiff_t>(buffer->size)),
        merge);
}

std::int32_t ClientDatabaseXml::LoadText(std::string text, bool merge) {
    std::vector<char> document(text.begin(), text.end());
    document.push_back('\0');
    rapidxml::xml_document<> xml;
    try {
        // Entities are decoded by the converter, once, and only in texts.
        xml.parse<rapidxml::parse_no_entity_translation>(document.data());
    } catch (const rapidxml::parse_error&) {
        return -1;
    }
    const rapidxml::xml_node<>* root = xml.first_node("database");
    if (!root) return -1;
    for (const rapidxml::xml_node<>* element = root->first_node(); element;
         element = element->next_sibling()) {
        if (element->type() != rapidxml::node_element) continue;
        if (client_database_xml_detail::ReadTable(*this, element, merge) != 0) return -1;
    }
    return 0;
}

void ClientDatabaseXml::ChooseBucketCounts() {
    using client_database_xml_detail::CountChains;
    for (auto& [name, table] : m_tables) {
        const auto rowCount =
            static_cast<std::uint32_t>(std::min<std::size_t>(table.rows.size(), 0x80000000u));
        std::uint32_t keyType = 0;
        for (const auto& [columnName, column] : table.columns) {
            if (column.number == 0) keyType = column.type;
        }
        table.bucketCount = NextPowerOfTwo(rowCount);
        table.longestChain = 1;
        table.usedBuckets = 0;
        if (table.bucketCount == 0) continue;
        CountChains(table, table.bucketCount, table.usedBuckets, table.longestChain);
        if (FdbIsOutOfLine(keyType)) continue;
        const std::uint32_t spread = NextPowerOfTwo(table.usedBuckets);
        if (spread == table.bucketCount || spread == 1) continue;
        std::uint32_t bestCount = table.bucketCount;
        std::uint32_t bestUsed = table.usedBuckets;
        std::uint32_t bestLongest = table.longestChain;
        for (;;) {
            const std::uint32_t count = std::max<std::uint32_t>(1, bestCount / 2);
            std::uint32_t used = 0;
            std::uint32_t longest = 1;
            CountChains(table, count, used, longest);
            if (used < bestUsed || used == 1 || longest > bestLongest) break;
            bestCount = count;
            bestUsed = used;
            bestLongest = longest;
            if (count == 1) break;
        }
        table.bucketCount = bestCount;
        table.usedBuckets = bestUsed;
        table.longestChain = bestLongest;
    }
}

std::vector<FdbWriteTable> ClientDatabaseXml::ToWriteTables() const {
    std::vector<FdbWriteTable> out;
    for (const auto& [name, table] : m_tables) {
        FdbWriteTable written;
        written.name = name;
        std::uint32_t columnCount = 0;
        for (const auto& [columnName, column] : table.columns)
            columnCount = std::max(columnCount, column.number + 1);
        written.columns.resize(columnCount);
        for (const auto& [columnName, column] : table.columns)
            written.columns[column.number] = {column.type, columnName};
        written.SetBucketCount(table.bucketCount);
        for (const auto& [key, row] : table.rows) written.AddRow(row);
        out.push_back(std::move(written));
    }
    return out;
}

std::int32_t ClientDatabaseXml::WriteFdb(const std::string& path) {
    ChooseBucketCounts();
    const std::vector<std::uint8_t> image = Flatten(ToWriteTables());
    return WriteBytesReplacing(Utf8StringToWide(path), image.data(), image.size()) ? 0 : -1;
}
