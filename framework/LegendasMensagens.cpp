/*
 * Registers one set of message box captions under each of the numbers 1, 2 and 3 of the given
 * component.
 */
#include "framework/LegendasMensagens.h"

#include "platform/ui/DialogPoint.h"
#include "platform/ui/LangComponent.h"

void RegistraLegendasMensagens(platform::LangComponent &lang)
{
    // Number 1 gets a default-constructed set, so its texts are whatever MessageCaptions starts
    // with.
    lang.setMessageCaptions(1, platform::MessageCaptions());

    platform::MessageCaptions es;
    es.confirmation = QStringLiteral("Confirmación");
    es.error = QStringLiteral("Error");
    es.information = QStringLiteral("Información");
    es.warning = QStringLiteral("Advertencia");
    // The ampersand marks the letter that works as the button's keyboard shortcut, here S; keep
    // the letters of one set distinct.
    es.yes = QStringLiteral("&Sí");
    es.no = QStringLiteral("&No");
    es.cancel = QStringLiteral("Cancelar");
    lang.setMessageCaptions(2, es);

    platform::MessageCaptions en;
    en.confirmation = QStringLiteral("Confirmation");
    en.error = QStringLiteral("Error");
    en.information = QStringLiteral("Information");
    en.warning = QStringLiteral("Warning");
    en.yes = QStringLiteral("&Yes");
    en.no = QStringLiteral("&No");
    en.cancel = QStringLiteral("Cancel");
    lang.setMessageCaptions(3, en);
}
