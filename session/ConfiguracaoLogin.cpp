/*
 * Gathers the database login from the environment, a configuration file and the connection's
 * parameters, and turns it into connection settings. Each value is settled on its own by the first
 * source that has it, so a user from the environment can be joined with a password from the file.
 * The file is looked at only when the environment leaves a value empty, so a complete environment
 * also skips the file's permission check and its exceptions.
 */
#include "session/ConfiguracaoLogin.h"

#include "platform/core/Errors.h"
#include "platform/core/Format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Valores {
    QByteArray servidor, usuario, senha;
};

// [conexao] servidor=..., usuario=..., senha=...; a file others can read is refused.
Valores LeArquivo(const QString &caminho)
{
    Valores v;
    struct stat st {};
    // A file that cannot be examined counts as absent and gives empty values, which sends the
    // caller on to the next source.
    if (::stat(QFile::encodeName(caminho).constData(), &st) != 0)
        return v;
    // Mode 0600 owned by the effective user passes; 0640 throws, because a group bit is set.
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0 || st.st_uid != ::geteuid())
        throw platform::Error(QStringLiteral("O arquivo de configuração %1 deve pertencer ao usuário e ser legível só por ele.")
                                  .arg(caminho));
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
        throw platform::Error(QStringLiteral("O arquivo de configuração %1 não pode ser lido.").arg(caminho));
    bool naSecao = false;
    while (!arquivo.atEnd()) {
        const QByteArray linha = arquivo.readLine().trimmed();
        if (linha.isEmpty() || linha.startsWith(';') || linha.startsWith('#'))
            continue;
        if (linha.startsWith('[')) {
            // The header must match exactly; another section's header switches reading off until
            // this one appears again.
            naSecao = linha == "[conexao]";
            continue;
        }
        const qsizetype igual = linha.indexOf('=');
        // Position -1 means no equals sign and 0 means no key, so both kinds of line are skipped.
        if (!naSecao || igual <= 0)
            continue;
        // Only the first equals sign splits the line: "usuario=a=b" gives the value "a=b". A key
        // repeated later replaces the earlier value.
        const QByteArray chave = linha.left(igual).trimmed();
        const QByteArray valor = linha.mid(igual + 1).trimmed();
        if (chave == "servidor")
            v.servidor = valor;
        else if (chave == "usuario")
            v.usuario = valor;
        else if (chave == "senha")
            v.senha = valor;
    }
    return v;
}

} // namespace

QString ArquivoConfiguracao()
{
    const QString escolhido = qEnvironmentVariable("KOLTA_CONFIG");
    if (!escolhido.isEmpty())
        return escolhido;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/kolta/boletim_abate.ini");
}

platform::LoginSettings ConfiguracaoLogin(const platform::Database &db)
{
    Valores v{qgetenv("KOLTA_DB"), qgetenv("KOLTA_LOGIN_USER"), qgetenv("KOLTA_LOGIN_PASSWORD")};
    if (v.servidor.isEmpty() || v.usuario.isEmpty() || v.senha.isEmpty()) {
        const Valores arquivo = LeArquivo(ArquivoConfiguracao());
        if (v.servidor.isEmpty())
            v.servidor = arquivo.servidor;
        if (v.usuario.isEmpty())
            v.usuario = arquivo.usuario;
        if (v.senha.isEmpty())
            v.senha = arquivo.senha;
    }
    if (v.servidor.isEmpty())
        v.servidor = db.param(QStringLiteral("SERVER NAME")).toUtf8();
    if (v.usuario.isEmpty())
        v.usuario = db.param(QStringLiteral("USER NAME")).toUtf8();
    if (v.senha.isEmpty())
        v.senha = db.param(QStringLiteral("PASSWORD")).toUtf8();

    platform::LoginSettings s;
    if (!v.servidor.isEmpty())
        s.emplace_back("dbname", v.servidor);
    if (!v.usuario.isEmpty())
        s.emplace_back("user", v.usuario);
    if (!v.senha.isEmpty())
        s.emplace_back("password", v.senha);
    s.emplace_back("application_name", "boletim_abate");
    return s;
}

int TempoEsperaBloqueio(const platform::Database &db)
{
    constexpr int Padrao = 5000;
    const QString texto = db.param(QStringLiteral("LOCK TIMEOUT")).trimmed();
    if (texto.isEmpty())
        return Padrao;
    try {
        const double segundos = platform::format::strToFloat(texto);
        // "2.5" gives 2500 ms. The limit of one day keeps the product below 86,400,000, which fits
        // an int; zero, negative and NaN values fail the comparisons and take the default.
        return segundos > 0 && segundos < 86400 ? int(segundos * 1000) : Padrao;
    } catch (const platform::Error &) {
        return Padrao;
    }
}
