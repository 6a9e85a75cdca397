#include "session/TraducaoErro.h"

#include "session/Consulta.h"
#include "session/OcultaSenha.h"
#include "platform/core/Errors.h"
#include "platform/db/Query.h"
#include "platform/ui/LangDispatcher.h"

QString TextoDaExcecao(const std::exception &E)
{
    if (const auto *erro = dynamic_cast<const platform::Error *>(&E))
        return erro->message();
    return QString::fromUtf8(E.what());
}

QStringList TextosBancoOcupado()
{
    return {QStringLiteral("O banco de dados está ocupado; tente novamente."),
            QStringLiteral("La base de datos está ocupada; inténtelo de nuevo."),
            QStringLiteral("The database is busy; try again.")};
}

TextosErro TraduzErro(const std::exception &E)
{
    TextosErro textos;
    // Secrets never leave the process: the server is asked about the masked text only.
    textos.tecnica = OcultaSenha(TextoDaExcecao(E));

    const auto *erroBanco = dynamic_cast<const platform::DatabaseError *>(&E);
    if (erroBanco && erroBanco->lockNotAvailable()) {
        const platform::LangDispatcher *idioma = platform::LangDispatcher::moduleDispatcher();
        const QStringList textosBloqueio = TextosBancoOcupado();
        textos.exibida = textosBloqueio.value(idioma ? idioma->activeLanguage() - 1 : 0, textosBloqueio.first());
        return textos;
    }
    try {
        Consulta q(QStringLiteral("select pkg_erro.mensagem_erro(:erro) mensagem"));
        q.paramByName(QStringLiteral("erro")).setAsString(textos.tecnica);
        q.open();
        textos.exibida = q.fieldByName(QStringLiteral("mensagem")).asString();
    } catch (const std::exception &) {
        // Without the server (lost connection, the very case a user must be told
        // about) the raw text is still better than nothing.
        textos.exibida = textos.tecnica;
    }
    textos.exibida = OcultaSenha(textos.exibida);
    return textos;
}
