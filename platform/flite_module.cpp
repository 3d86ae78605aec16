// The voice's engine as a module (lexi-flite.so): Flite and its voices are mapped only by a
// program that speaks.
#include "platform/voice.h"

extern "C" __attribute__((visibility("default"))) platform::SpeechEngine* LexiMakeFliteEngine() {
    return platform::MakeFliteEngine().release();
}
