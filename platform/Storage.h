// Storage in one include: the save folder and its checked names (Storage), atomic file
// operations (FileSystem, FileBatch for writes on workers), the key-value preference
// store (Preferences) and the JSON serializer of save records (Json).
#pragma once

#include "platform/storage/Storage.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/FileBatch.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Json.h"
