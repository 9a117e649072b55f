// Check of dotted IPv4 address texts.
#pragma once

// True when the text reads as four decimal numbers 0 to 255 separated by
// points ("%d.%d.%d.%d" with scanf's rules: white space may precede each
// number, whatever follows the fourth is ignored). A null text is false.
bool IsDottedQuad(const char* text);
