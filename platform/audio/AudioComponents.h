// Makes the audio components known to scene and template documents by their type names, with
// their configured fields. Runs once at start-up; calling it again changes nothing.
#pragma once

namespace zorrel::audio {

void RegisterAudioComponents();

}  // namespace zorrel::audio
