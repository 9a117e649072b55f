#include "components/player_ui/arrange_request.h"

void CopyMsgId1061(MsgId1061& to, const MsgId1061& from) {
    if (&to == &from) {
        return;
    }
    const GameMessage header = to;
    to = from;
    static_cast<GameMessage&>(to) = header;
}
