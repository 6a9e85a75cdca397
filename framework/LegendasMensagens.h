#pragma once

namespace platform {
class LangComponent;
}

// Titles and button captions of the message boxes in the three languages, held by
// the translation component of a generic form.
void RegistraLegendasMensagens(platform::LangComponent &lang);
