// Input in one include: touches, the mouse and the pointer as the frame saw them
// (Input), and the scripted source tests and the bot drive them with (ScriptedInput).
#pragma once

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
