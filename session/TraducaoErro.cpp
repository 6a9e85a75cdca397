#include "session/TraducaoErro.h"

#include "session/Consulta.h"
#include "session/OcultaSenha.h"
#include "platform/core/Errors.h"
#include "platform/core/SqlState.h"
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

QStringList TextosConexaoPerdida()
{
    return {QStringLiteral("A conexão com o banco de dados foi perdida. Entre novamente no sistema."),
            QStringLiteral("Se perdió la conexión con la base de datos. Vuelva a entrar en el sistema."),
            QStringLiteral("The connection to the database was lost. Log in to the system again.")};
}

namespace {

QString NoIdiomaAtivo(const QStringList &textos)
{
    const platform::LangDispatcher *idioma = platform::LangDispatcher::moduleDispatcher();
    return textos.value(idioma ? idioma->activeLanguage() - 1 : 0, textos.first());
}

} // namespace

TextosErro TraduzErro(const std::exception &E)
{
    TextosErro textos;
    // Secrets never leave the process: the server is asked about the masked text only.
    textos.tecnica = OcultaSenha(TextoDaExcecao(E));

    const auto *erroBanco = dynamic_cast<const platform::DatabaseError *>(&E);
    if (erroBanco && erroBanco->lockNotAvailable()) {
        textos.exibida = NoIdiomaAtivo(TextosBancoOcupado());
        return textos;
    }
    // The server that would translate it is the one that is gone. A login that
    // never got a session keeps its own cause (a wrong database, a refused user).
    if (erroBanco && erroBanco->connectionLost()
        && erroBanco->sqlState() != QLatin1String(platform::sqlstate::unableToConnect)) {
        textos.exibida = NoIdiomaAtivo(TextosConexaoPerdida());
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
