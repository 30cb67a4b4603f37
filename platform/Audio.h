// The audio layer in one include: WAV clips (AudioClip), channels on objects with
// one-shot and looping playback and pitch (AudioSource), and the engine's mixer on SDL's
// audio device or on the silent null device of the headless host (AudioSystem).
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
