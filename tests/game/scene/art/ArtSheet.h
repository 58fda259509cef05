#pragma once
// A contact sheet of every picture of the art catalogue, laid out on the game's own backdrop and
// in game-like arrangements (a board, popup, buttons with icons), for looking the art over.
#include <string>

#include "game/scene/art/ArtFactory.h"
#include "platform/engine/Image.h"

platform::Image RenderArtSheet(const ArtFactory& art);
// Writes `image` as a PNG; false when the file cannot be written.
bool WritePng(const platform::Image& image, const std::string& path);
