// The framework's custom timeline track kinds, registered under the names timeline documents
// give them ("UITextCounterTrack", "SliderTrack", "TimeMachineTrack", ...). The game registers
// them as it starts; a program that links only part of the game calls this itself.
#pragma once

namespace zorrel::screens {

void RegisterTimelineTracks();

}  // namespace zorrel::screens
