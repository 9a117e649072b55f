#pragma once
// How the game connection reaches the other interfaces: the UI notices
// (network state, network result, popups, scenes), the localized texts they
// show, and dispatches and posts to an interface slot.
#include <cstdint>
#include <initializer_list>
#include <string>

class InterfaceMessage;

namespace zatnet {

// Synchronous: the receiver answers in the message; returns whether it handled it.
bool DispatchTo(std::uint32_t slot, InterfaceMessage& message);
// The local character's object id (request 5004); 0 when there is none.
std::uint64_t LocalCharacterObjectId();
// The slot's queue takes the message; a null message is ignored.
void PostTo(std::uint32_t slot, float priority, InterfaceMessage* message);

void PostUINetworkState(int state, const std::u16string& text = {});
void PostUINetworkResult(int result);
// A popup with the text and the button "Ok".
void PostUIPopup(const std::u16string& text);
void PostUIOpenScene(const char* scene, float priority = 1.0f);
void PostUICloseScene(const char* scene, float priority = 1.0f);

// The phrase of the key in the current locale (the key itself without one).
std::u16string LocalizedText(const char16_t* key);
// Fills the phrase's printf conversions in order with the given texts
// (numbers are passed as their text); conversions beyond them stay empty,
// "%%" is one "%". The phrase comes from a locale file, so it is never used
// as a format. The result holds at most maxChars characters.
std::u16string FillPhrase(const std::u16string& phrase, std::initializer_list<std::u16string> values,
                          std::size_t maxChars);

}  // namespace zatnet
