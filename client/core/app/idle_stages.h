#pragma once
// The away-from-keyboard stages: after 5, 10 and 15 minutes without input the
// local character is told (and at 5 and 10 minutes the player sees a chat
// line; at 15 minutes the server is told). Each stage fires once until the
// next input.
class ZatClient;

inline constexpr unsigned kIdleStageMs[3] = {300000, 600000, 900000};

void RunIdleStages(ZatClient& client);

// Pastes the clipboard's text into the UI when it changed.
void PasteClipboardToUI();
