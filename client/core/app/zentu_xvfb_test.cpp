// Runs the real client binary on a virtual X display (Xvfb): it must show its
// window, titled "Zentu - <version>", with the splash logo centred on white,
// and close with exit code 0 on SIGTERM. The screenshot is written beside the
// binary and sketched in the test log. Skipped where Xvfb is not installed.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "client/core/app/fixture_database_testutil.h"
#include "client/core/config/zat_cfg_interface.h"
#include "client/core/namevalue/namevalue.h"
#include "platform/win/bitmap_file.h"
#include "platform/win/host_path.h"
#include "platform/win/win_testutil.h"

#ifdef ZAT_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace {

constexpr std::uint32_t kLogoColour = 0x3366CC;

std::string FindProgramOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(std::string(path != nullptr ? path : "") + ":/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (folder.empty()) continue;
        const std::string candidate = folder + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::string();
}

// The exit status, or -1 when the child did not end in time.
int WaitForChild(pid_t pid, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

// Ends the child processes it was given when the test leaves, however it leaves.
struct ChildProcesses {
    std::vector<pid_t> pids;
    // Asked to end first, so that Xvfb removes its lock file; killed when it does not.
    ~ChildProcesses() {
        for (pid_t pid : pids) {
            if (pid <= 0) continue;
            kill(pid, SIGTERM);
            if (WaitForChild(pid, std::chrono::seconds(5)) < 0) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
        }
    }
    void Forget(pid_t pid) {
        for (pid_t& p : pids) {
            if (p == pid) p = -1;
        }
    }
};

void SilenceOutput() {
    const int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) {
        dup2(devnull, STDOUT_FILENO);
        dup2(devnull, STDERR_FILENO);
    }
}

// Starts Xvfb and answers its display number ("" when it did not come up).
std::string StartXvfb(const std::string& xvfb, ChildProcesses& children) {
    int fds[2];
    if (pipe(fds) != 0) return std::string();
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        SilenceOutput();
        const std::string fd = std::to_string(fds[1]);
        execl(xvfb.c_str(), xvfb.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
              "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    children.pids.push_back(pid);
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end && poll(&wait, 1, 200) >= 0) {
        if ((wait.revents & (POLLIN | POLLHUP)) == 0) continue;
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    return number.empty() ? std::string() : ":" + number;
}

pid_t StartClientOn(const std::string& display, const wintest::TempFolder& home) {
    WriteFixtureDatabase(home.Host());
    const pid_t pid = fork();
    if (pid != 0) return pid;
    if (chdir(home.Host().c_str()) != 0) _exit(120);
    SilenceOutput();
    const std::string homeVar = "HOME=" + home.Host();
    const std::string displayVar = "DISPLAY=" + display;
    char* const argv[] = {const_cast<char*>(ZENTU_BINARY), nullptr};
    char* const envp[] = {const_cast<char*>(homeVar.c_str()), const_cast<char*>(displayVar.c_str()),
                          const_cast<char*>("PATH=/usr/bin:/bin"), nullptr};
    execve(ZENTU_BINARY, argv, envp);
    _exit(121);
}

#ifdef ZAT_HAVE_X11

// X protocol errors (a window that is being mapped or resized while it is
// read) are noted instead of ending the test program.
bool g_xErrorSeen = false;
int NoteXError(Display*, XErrorEvent*) {
    g_xErrorSeen = true;
    return 0;
}

struct FoundWindow {
    Window id = 0;
    std::string title;
};

FoundWindow FindClientWindow(Display* display) {
    Window root = DefaultRootWindow(display);
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    FoundWindow found;
    if (XQueryTree(display, root, &root, &parent, &children, &count) == 0) return found;
    for (unsigned int i = 0; i < count && found.id == 0; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
            const std::string title = name;
            if (title.rfind("Zentu - ", 0) == 0) found = FoundWindow{children[i], title};
            XFree(name);
        }
    }
    if (children != nullptr) XFree(children);
    return found;
}

// The window's pixels as 0xRRGGBB, rows top to bottom.
bool GrabWindow(Display* display, Window window, int& width, int& height,
                std::vector<std::uint32_t>& pixels) {
    g_xErrorSeen = false;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable)
        return false;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    XSync(display, False);
    if (image == nullptr || g_xErrorSeen) {
        if (image != nullptr) XDestroyImage(image);
        return false;
    }
    width = attributes.width;
    height = attributes.height;
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)] =
                static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
        }
    }
    XDestroyImage(image);
    return true;
}

// A coarse drawing of the screenshot for the test log: "#" the logo colour,
// "." white, "?" anything else.
void SketchIntoLog(int width, int height, const std::vector<std::uint32_t>& pixels) {
    constexpr int kColumns = 64;
    constexpr int kRows = 24;
    for (int row = 0; row < kRows; ++row) {
        std::string line;
        for (int column = 0; column < kColumns; ++column) {
            const int x = column * width / kColumns + width / (2 * kColumns);
            const int y = row * height / kRows + height / (2 * kRows);
            const std::uint32_t p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                           static_cast<std::size_t>(x)];
            line += p == kLogoColour ? '#' : p == 0xFFFFFF ? '.' : '?';
        }
        std::cout << "    " << line << "\n";
    }
}

#endif

TEST(ClientBinaryOnADisplay, ShowsItsWindowWithTheSplashLogoUnderXvfb) {
#ifndef ZAT_HAVE_X11
    GTEST_SKIP() << "built without Xlib";
#else
    const std::string xvfb = FindProgramOnPath("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";

    wintest::TempFolder home;
    home.MakeFolder("res");
    const auto logo = win::EncodeBitmapFile(64, 32, std::vector<std::uint32_t>(64 * 32, kLogoColour));
    home.WriteFile("res/logo.bmp", std::string(logo.begin(), logo.end()));

    XSetErrorHandler(NoteXError);
    ChildProcesses children;
    const std::string displayName = StartXvfb(xvfb, children);
    ASSERT_FALSE(displayName.empty()) << "Xvfb did not start";
    Display* display = nullptr;
    for (int i = 0; i < 100 && display == nullptr; ++i) {
        display = XOpenDisplay(displayName.c_str());
        if (display == nullptr) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_NE(display, nullptr);

    const pid_t client = StartClientOn(displayName, home);
    ASSERT_GT(client, 0);
    children.pids.insert(children.pids.begin(), client);

    // The window appears and the logo is drawn in its centre.
    FoundWindow window;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    bool drawn = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int clientStatus = -1;
    while (std::chrono::steady_clock::now() < end && !drawn) {
        window = FindClientWindow(display);
        if (window.id != 0 && GrabWindow(display, window.id, width, height, pixels)) {
            drawn = pixels[static_cast<std::size_t>(height / 2) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(width / 2)] == kLogoColour;
        }
        int status = 0;
        if (waitpid(client, &status, WNOHANG) == client) {
            children.Forget(client);
            clientStatus = status;
            break;
        }
        if (!drawn) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_EQ(clientStatus, -1) << "the client ended early, status " << clientStatus;
    ASSERT_NE(window.id, 0u) << "no window titled \"Zentu - ...\"";
    EXPECT_GT(window.title.size(), std::string("Zentu - ").size());  // the version follows
    EXPECT_GE(width, 800);
    EXPECT_GE(height, 600);
    ASSERT_TRUE(drawn) << "the logo is not in the window's centre";
    // Centred as the client computes it, on white.
    EXPECT_EQ(pixels[static_cast<std::size_t>(height / 2 - 16) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(width / 2 - 32)],
              kLogoColour);
    EXPECT_EQ(pixels[0], 0xFFFFFFu);
    EXPECT_EQ(pixels.back(), 0xFFFFFFu);

    const std::string shot = std::string(ZENTU_BINARY) + "_xvfb_screenshot.bmp";
    std::vector<std::uint32_t> argb(pixels);
    const auto file = win::EncodeBitmapFile(width, height, argb);
    std::ofstream(shot, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    std::cout << "Screenshot of \"" << window.title << "\" (" << width << "x" << height << ") on "
              << displayName << ": " << shot << "\n";
    SketchIntoLog(width, height, pixels);

    // Dragged half off the right edge by the user (this test stands in for
    // the window manager): the window snaps back and its place is saved.
    XSetInputFocus(display, window.id, RevertToParent, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    const int expectedLeft = std::max(0, 1280 - width);
    XMoveWindow(display, window.id, 1280 - width / 2, 0);
    XSync(display, False);
    int left = -1;
    const std::string settings = home.Host(".local/share/Orvo Software/Zentu/zat.xml");
    bool saved = false;
    const auto snapEnd = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < snapEnd && (left != expectedLeft || !saved)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Window child = 0;
        int top = 0;
        XTranslateCoordinates(display, window.id, DefaultRootWindow(display), 0, 0, &left, &top, &child);
        NameValue stored;
        saved = ZatCFGInterface::ReadXmlConfig(win::WindowsPath(settings), stored) &&
                stored.Has(u"WINDOW_POS_X") && stored.GetInt32Value(u"WINDOW_POS_X") == expectedLeft &&
                stored.GetUInt32Value(u"WINDOW_WIDTH") == static_cast<std::uint32_t>(width);
    }
    EXPECT_EQ(left, expectedLeft);
    EXPECT_TRUE(saved) << "WINDOW_POS_X " << expectedLeft << " not saved in " << settings;

    XCloseDisplay(display);
    kill(client, SIGTERM);
    EXPECT_EQ(WaitForChild(client, std::chrono::seconds(30)), 0);
    children.Forget(client);
#endif
}

}  // namespace
