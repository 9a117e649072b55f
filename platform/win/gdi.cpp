#include "platform/win/gdi.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/win/bitmap_file.h"
#include "platform/win/display_backend.h"
#include "platform/win/host_path.h"
#include "platform/win/window.h"
#include "platform/win/window_internal.h"

namespace win {

struct GdiObject {
    enum class Kind { Brush, Bitmap } kind = Kind::Bitmap;
    bool stock = false;
    DecodedBitmap bitmap;
};

struct DeviceContext {
    HWND window = nullptr;  // null for a memory context
    HGDIOBJ selected = nullptr;
};

namespace {

// Bitmap files larger than this are not read.
constexpr long kLargestBitmapFile = 256L * 1024 * 1024;

std::set<GdiObject*>& LiveObjects() {
    static std::set<GdiObject*> objects;
    return objects;
}

std::set<DeviceContext*>& LiveContexts() {
    static std::set<DeviceContext*> contexts;
    return contexts;
}

bool IsLiveObject(HGDIOBJ object) { return object != nullptr && LiveObjects().count(object) != 0; }
bool IsLiveContext(HDC dc) { return dc != nullptr && LiveContexts().count(dc) != 0; }

bool ReadWholeFile(const std::string& hostPath, std::vector<std::uint8_t>& bytes) {
    std::FILE* file = std::fopen(hostPath.c_str(), "rb");
    if (file == nullptr) return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long length = ok ? std::ftell(file) : -1;
    ok = ok && length >= 0 && length <= kLargestBitmapFile && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(length));
        ok = bytes.empty() || std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    return ok;
}

// The pixel surface a context draws into: the window's, or the selected bitmap's.
struct Surface {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
};

Surface SurfaceOf(HDC dc) {
    Surface s;
    if (!IsLiveContext(dc)) return s;
    if (dc->window != nullptr) {
        if (!IsWindow(dc->window)) return s;
        FitWindowSurface(*dc->window);
        s.pixels = dc->window->pixels.data();
        s.width = dc->window->pixelWidth;
        s.height = dc->window->pixelHeight;
    } else if (IsLiveObject(dc->selected) && dc->selected->kind == GdiObject::Kind::Bitmap) {
        s.pixels = dc->selected->bitmap.pixels.data();
        s.width = dc->selected->bitmap.width;
        s.height = dc->selected->bitmap.height;
    }
    return s;
}

}  // namespace

HGDIOBJ GetStockObject(int which) {
    if (which != WHITE_BRUSH) return nullptr;
    static GdiObject* white = [] {
        auto* brush = new GdiObject();
        brush->kind = GdiObject::Kind::Brush;
        brush->stock = true;
        LiveObjects().insert(brush);
        return brush;
    }();
    return white;
}

HDC GetDC(HWND hwnd) {
    if (!IsWindow(hwnd)) return nullptr;
    auto* dc = new DeviceContext();
    dc->window = hwnd;
    LiveContexts().insert(dc);
    return dc;
}

int ReleaseDC(HWND, HDC dc) {
    if (!IsLiveContext(dc) || dc->window == nullptr) return 0;
    LiveContexts().erase(dc);
    delete dc;
    return 1;
}

HDC CreateCompatibleDC(HDC) {
    auto* dc = new DeviceContext();
    LiveContexts().insert(dc);
    return dc;
}

bool DeleteDC(HDC dc) {
    if (!IsLiveContext(dc) || dc->window != nullptr) return false;
    LiveContexts().erase(dc);
    delete dc;
    return true;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    if (!IsLiveContext(dc) || !IsLiveObject(object) || object->kind != GdiObject::Kind::Bitmap)
        return nullptr;
    HGDIOBJ previous = dc->selected;
    dc->selected = object;
    return previous;
}

bool DeleteObject(HGDIOBJ object) {
    if (!IsLiveObject(object) || object->stock) return false;
    for (DeviceContext* dc : LiveContexts()) {
        if (dc->selected == object) dc->selected = nullptr;
    }
    LiveObjects().erase(object);
    delete object;
    return true;
}

HANDLE LoadImageW(HINSTANCE, const WCHAR* name, UINT type, int, int, UINT flags) {
    if (name == nullptr || type != IMAGE_BITMAP || (flags & LR_LOADFROMFILE) == 0) return nullptr;
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(HostPath(name), bytes)) return nullptr;
    auto object = std::make_unique<GdiObject>();
    if (!DecodeBitmapFile(bytes.data(), bytes.size(), object->bitmap)) return nullptr;
    GdiObject* raw = object.release();
    LiveObjects().insert(raw);
    return raw;
}

int GetObjectW(HANDLE handle, int size, void* out) {
    auto* object = static_cast<GdiObject*>(handle);
    if (!IsLiveObject(object) || object->kind != GdiObject::Kind::Bitmap || out == nullptr ||
        size < static_cast<int>(sizeof(BITMAP))) {
        return 0;
    }
    BITMAP info;
    info.bmWidth = object->bitmap.width;
    info.bmHeight = object->bitmap.height;
    info.bmWidthBytes = object->bitmap.width * 4;
    info.bmBits = object->bitmap.pixels.data();
    *static_cast<BITMAP*>(out) = info;
    return static_cast<int>(sizeof(BITMAP));
}

bool BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop) {
    Surface to = SurfaceOf(destination);
    if (to.width <= 0 || to.height <= 0) return IsLiveContext(destination);
    Surface from;
    if (rop == SRCCOPY) {
        from = SurfaceOf(source);
        if (from.width <= 0 || from.height <= 0) return false;
    } else if (rop != WHITENESS && rop != BLACKNESS) {
        return false;
    }
    // Clip in 64 bits: callers may pass any coordinates.
    const std::int64_t left = std::max<std::int64_t>({0, x, rop == SRCCOPY ? std::int64_t{x} - sourceX : 0});
    const std::int64_t top = std::max<std::int64_t>({0, y, rop == SRCCOPY ? std::int64_t{y} - sourceY : 0});
    std::int64_t right = std::min<std::int64_t>(to.width, std::int64_t{x} + width);
    std::int64_t bottom = std::min<std::int64_t>(to.height, std::int64_t{y} + height);
    if (rop == SRCCOPY) {
        right = std::min<std::int64_t>(right, std::int64_t{x} - sourceX + from.width);
        bottom = std::min<std::int64_t>(bottom, std::int64_t{y} - sourceY + from.height);
    }
    for (std::int64_t row = top; row < bottom; ++row) {
        std::uint32_t* target = to.pixels + row * to.width;
        for (std::int64_t col = left; col < right; ++col) {
            if (rop == SRCCOPY) {
                const std::int64_t sx = col - x + sourceX;
                const std::int64_t sy = row - y + sourceY;
                target[col] = from.pixels[sy * from.width + sx];
            } else {
                target[col] = rop == WHITENESS ? 0xFFFFFFFFu : 0xFF000000u;
            }
        }
    }
    if (IsLiveContext(destination) && destination->window != nullptr) DisplayRepaint(destination->window);
    return true;
}

}  // namespace win
