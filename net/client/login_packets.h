#pragma once
// The packets of the connection handshake and the login: the version
// confirm, the login and account-creation requests, and the login response.
// Offsets count from the connection type; texts are fixed arrays,
// NUL-terminated inside the array and zero-filled behind.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zatnet {

inline constexpr std::uint32_t kNetworkVersion = 1;
inline constexpr std::uint32_t kServiceGameClient = 5;
inline constexpr std::uint32_t kVersionConfirmBytes = 58;
inline constexpr std::uint32_t kLoginRequestBytes = 958;
inline constexpr std::uint32_t kLoginResponseFixedBytes = 503;
inline constexpr std::size_t kUserNameUnits = 33;
inline constexpr std::size_t kPasswordUnits = 41;

std::vector<std::uint8_t> BuildVersionConfirm(std::uint32_t processId, std::uint16_t localPort);
// The same confirm with another version and service type (links to other
// kinds of server); the u32 at 11 and the text stay empty.
std::vector<std::uint8_t> BuildVersionConfirm(std::uint32_t version, std::uint32_t serviceType,
                                              std::uint32_t processId, std::uint16_t localPort);

struct VersionConfirm {
    std::uint32_t version = 0;
    std::uint32_t serviceType = 0;
};
// Needs the 19 bytes up to the service type.
std::optional<VersionConfirm> ParseVersionConfirm(const std::uint8_t* body, std::size_t length);

struct LoginMachineInfo {
    std::uint16_t language = 1033;
    std::uint8_t platform = 1;
    std::u16string memoryReport;
    std::string driverInfo;
    std::uint32_t processors = 0;
    std::uint32_t processorType = 0;
    std::uint16_t processorLevel = 0;
    std::uint16_t processorRevision = 0;
    std::uint32_t osMajor = 0, osMinor = 0, osBuild = 0, osPlatform = 0;
};

// AUTH 0 (login, with the machine information) or AUTH 2 (account creation:
// header, user name and password only). Texts longer than their array are
// cut to the array length minus one. The caller wipes the packet after
// sending it, since it holds the password.
std::vector<std::uint8_t> BuildLoginRequest(bool createAccount, const std::u16string& user,
                                            const std::u16string& password, const LoginMachineInfo& info);

// Overwrites memory that held a secret, in a way the compiler keeps.
void WipeBytes(void* data, std::size_t length);

struct LoginStamp {
    std::uint32_t type = 0;
    std::uint32_t value = 0;
    std::uint64_t time = 0;
};

struct LoginResponse {
    std::uint8_t result = 0;
    std::vector<std::string> features;  // the non-empty names
    std::uint16_t featureVersion[3] = {};
    std::u16string sessionKey;
    std::string worldAddress;
    std::string chatAddress;
    std::uint16_t worldPort = 0;
    std::uint16_t chatPort = 0;
    std::string textA;
    std::string textB;
    std::uint32_t locale = 0;
    std::u16string message;
    std::vector<LoginStamp> stamps;
};

// The stamp type's name for the log; "unknown" outside 0-38.
const char* LoginStampName(std::uint32_t type);

// The 33-byte database checksum of the world validation: the 32 lower-case
// hexadecimal digits and a NUL; all zero for any other text (no database).
void WriteDatabaseChecksum(std::uint8_t* at, const std::string& checksum);

// Invalid (empty) when the fixed part is short. The message is read only
// when the packet holds it; the stamp count is bounded by the bytes that are
// there. Texts end at their first NUL or at the end of their array.
std::optional<LoginResponse> ParseLoginResponse(const std::uint8_t* body, std::size_t length);

// WORLD 3: name (cut to 32 units), three name parts, a flag, twelve appearance values.
std::vector<std::uint8_t> BuildCharacterCreate(const std::u16string& name,
                                               const std::uint32_t (&nameParts)[3], std::uint8_t flag,
                                               const std::uint32_t (&appearance)[12]);
// WORLD 4 (login) or WORLD 6 (delete) of a character.
std::vector<std::uint8_t> BuildCharacterRequest(std::uint32_t packetId, std::uint64_t characterId);

inline constexpr std::size_t kCharacterRecordBytes = 216;
inline constexpr std::size_t kCharacterSlots = 4;

struct CharacterEntry {
    std::vector<std::uint8_t> record;  // the 216-byte character record
    std::vector<std::uint32_t> items;
};

struct CharacterList {
    std::uint8_t count = 0;  // as the server sent it
    std::uint8_t selected = 0;
    std::vector<CharacterEntry> characters;  // at most four, each complete
};

// CLIENT 6. Empty when the header part is short; reading stops at the
// first character that the packet does not hold completely.
std::optional<CharacterList> ParseCharacterList(const std::uint8_t* body, std::size_t length);

// A server host as the connection takes it: refused (empty) when it is empty
// or does not fit its 33-byte array, instead of being cut to a wrong host.
std::optional<std::string> CheckedServerHost(const std::string& host);

}  // namespace zatnet
