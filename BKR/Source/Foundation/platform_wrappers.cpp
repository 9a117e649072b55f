#include "BKR/Source/Foundation/platform_wrappers.h"

#include <sys/utsname.h>

#include <cstdlib>

#include "BKR/Source/Foundation/encodings.h"
#include "platform/win/file_handle.h"

namespace Orvo {
namespace {

// The numbers of the host's kernel release ("6.8.0-31" -> 6, 8, 0).
void ReadVersion(SystemInfo& info) {
    struct utsname name {};
    if (::uname(&name) != 0) return;
    const char* p = name.release;
    std::uint32_t* fields[] = {&info.majorVersion, &info.minorVersion, &info.buildNumber};
    for (std::uint32_t* field : fields) {
        char* end = nullptr;
        *field = static_cast<std::uint32_t>(std::strtoul(p, &end, 10));
        if (end == p || *end != '.') break;
        p = end + 1;
    }
}

}  // namespace

const SystemInfo& SystemInfo::Instance() {
    static const SystemInfo info = [] {
        SystemInfo made;
        ReadVersion(made);
        return made;
    }();
    return info;
}

std::uint32_t SystemCodePage() { return kCodePageUTF8; }

namespace Platform {

win::HANDLE CreateFile(const String& path, std::uint32_t access, std::uint32_t shareMode,
                       void* securityAttributes, std::uint32_t creationDisposition,
                       std::uint32_t flagsAndAttributes, win::HANDLE templateFile) {
    return win::CreateFileW(path.CStr(), access, shareMode, securityAttributes, creationDisposition,
                            flagsAndAttributes, templateFile);
}

String ToNativePath(const String& path) {
    String native(path);
    if (native.EqualsNoCase(0, 5, u"file/", 5)) {
        native.Erase(0, 5);
        // The drive letter gets its colon; a bare drive becomes its root.
        // Nothing after the prefix leaves nothing to mark.
        if (!native.IsEmpty()) {
            native.Replace(1, 0, u":", 1);
            if (native.Length() == 2) native.Append(u'/');
        }
    } else if (native.EqualsNoCase(0, 8, u"network/", 8)) {
        String unc(u"\\\\");
        unc.Append(native, 8, kNoPosition);
        native = unc;
    }
    native.ReplaceAll(u"/", 1, u"\\", 1);
    return native;
}

}  // namespace Platform
}  // namespace Orvo
