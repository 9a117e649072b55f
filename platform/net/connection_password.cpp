#include "platform/net/connection_password.h"

#include <mutex>

namespace net {
namespace {

std::mutex& PasswordMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& Password() {
    static std::string password = kDefaultConnectionPassword;
    return password;
}

}  // namespace

std::string GetConnectionPassword() {
    std::lock_guard<std::mutex> lock(PasswordMutex());
    return Password();
}

bool SetConnectionPassword(const std::string& password) {
    if (password.size() != 8) return false;
    std::lock_guard<std::mutex> lock(PasswordMutex());
    Password() = password;
    return true;
}

}  // namespace net
