#pragma once

// Now playing for the desktop: the players of the process are offered to media keys, panels and
// lock screens through MPRIS on the session bus, under "org.mpris.MediaPlayer2.kivo.instance<pid>",
// as long as a player with a current item lives. One player speaks for the process at a time: the
// last one to start playing, or else the last one made; a player view may keep its player back. Its state
// goes out in PropertiesChanged signals, and the desktop's Play, Pause, PlayPause and Stop act on it. Without
// a session bus nothing happens and nothing is said. Main thread only.

#include "platform/objc/Types.h"

namespace cocoa::av::nowplaying {

// A player with a current item was made, changed state or picture, or is going away.
void playerAppeared(id player);
void playerChanged(id player);
// Whether the player is offered to the desktop (it is from the start).
void setPlayerOffered(id player, bool offered);
void playerGone(id player);

} // namespace cocoa::av::nowplaying
