#pragma once
// The record's music and effect settings put into the sound switches. The
// settings screen uses it on every view; start-up uses it as soon as the
// record is loaded or created, so settings saved as off hold from launch.
namespace kelbo {

struct PlayerData;

// Music off: the silent track goes in while the flag is still up (the sound
// manager never stops music by itself), then the flag goes down.
void ApplySoundSettings(const PlayerData& record);

}  // namespace kelbo
