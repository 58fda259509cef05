/*
 * SetText() writes to the in-memory fallback first and then to SDL, and systemHasIt_ remembers
 * whether SDL took the latest text, which decides where Text() reads from.
 */
#include "platform/backend/sdl/SdlClipboard.h"

#include <SDL.h>

#include "platform/services/Log.h"

namespace platform {

bool SdlClipboard::SetText(const std::string& text) {
    fallback_.SetText(text);
    systemHasIt_ = SDL_SetClipboardText(text.c_str()) == 0;
    if (!systemHasIt_) Log::Warning(std::string("The clipboard took no text: ") + SDL_GetError());
    return systemHasIt_;
}

std::string SdlClipboard::Text() const {
    if (!systemHasIt_ || !SDL_HasClipboardText()) return fallback_.Text();
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

}  // namespace platform
