#include "engine/system/message_box.h"

#include <atomic>
#include <cstdio>

namespace ni_message_box {

int DefaultMessageBox(const char* pcText, const char* pcCaption) {
    std::fprintf(stderr, "%s: %s\n", pcCaption ? pcCaption : "", pcText ? pcText : "");
    return 0;
}

std::atomic<NiMessageBoxFunction> g_pfnMessageBox{&DefaultMessageBox};

}  // namespace ni_message_box

void NiSetMessageBoxFunction(NiMessageBoxFunction pfnMessageBox) {
    ni_message_box::g_pfnMessageBox.store(pfnMessageBox ? pfnMessageBox : &ni_message_box::DefaultMessageBox);
}

NiMessageBoxFunction NiGetMessageBoxFunction() { return ni_message_box::g_pfnMessageBox.load(); }

int NiMessageBox(const char* pcText, const char* pcCaption) {
    return ni_message_box::g_pfnMessageBox.load()(pcText, pcCaption);
}
