#include "platform/music_player.h"

namespace qx {

// Placeholder until the music issue lands: plays nothing.
void MusicPlayer::play(std::string_view) {}

}  // namespace qx
