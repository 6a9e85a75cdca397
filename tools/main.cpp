// kolta-boletim: lists, generates and prints bulletins without a window, through the
// same bulletin layer as the browser. Status 0 on success, 1 when the server (or the
// print system) refused something, 2 on bad usage.
#include "tools/Comandos.h"
#include "tools/DocumentosImpressao.h"
#include "tools/LinhaComando.h"
#include "tools/SessaoFerramenta.h"
#include "tools/Terminal.h"
#include "tools/TextosFerramenta.h"

#include "platform/core/Errors.h"
#include "session/TraducaoErro.h"

#include <QGuiApplication>

#include <csignal>

namespace {

enum Saida { Sucesso = 0, Recusado = 1, UsoErrado = 2 };

// Takes --language out of the arguments wherever it stands; 1 when absent.
int ExtraiIdioma(QStringList &argumentos)
{
    int idioma = 1;
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        QString valor;
        if (argumentos[i] == QLatin1String("--language") && i + 1 < argumentos.size()) {
            valor = argumentos.takeAt(i + 1);
            argumentos.removeAt(i);
        } else if (argumentos[i].startsWith(QLatin1String("--language="))) {
            valor = argumentos.takeAt(i).mid(11);
        } else {
            continue;
        }
        if (valor != QLatin1String("1") && valor != QLatin1String("2") && valor != QLatin1String("3"))
            throw UsoInvalido(
                TextoFerramenta("ValorInvalido", QStringLiteral("--language"), valor, QStringLiteral("1|2|3")));
        idioma = valor.toInt();
        --i;
    }
    return idioma;
}

// Standard error is the tool's interface to scripts: a failure is told there as one
// message, so Qt's own notices (no runtime folder under a scheduler, ...) stay out.
void FiltraMensagensQt(QtMsgType tipo, const QMessageLogContext &, const QString &mensagem)
{
    if (tipo == QtCriticalMsg || tipo == QtFatalMsg)
        EscreveProgresso(mensagem);
}

// --help or -h where an option's name stands; the value of an option (--fila -h) is
// left to that option's own check.
bool PedeAjuda(const QStringList &argumentos, const OpcoesAceitas &aceitas)
{
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        const QString &arg = argumentos.at(i);
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h"))
            return true;
        if (aceitas.comValor.contains(arg))
            ++i;
    }
    return false;
}

int Executa(SessaoFerramenta &sessao, QStringList argumentos)
{
    sessao.defineIdioma(ExtraiIdioma(argumentos));
    if (argumentos.isEmpty()) {
        EscreveProgresso(TextoFerramenta("FaltaComando"));
        EscreveProgresso(TextoFerramenta("Uso"));
        return UsoErrado;
    }
    const QString nome = argumentos.takeFirst();
    if (nome == QLatin1String("--help") || nome == QLatin1String("-h")) {
        EscreveResultado(TextoFerramenta("Uso"));
        return Sucesso;
    }
    const Comando *comando = ComandoPorNome(nome);
    if (!comando)
        throw UsoInvalido(TextoFerramenta("ComandoDesconhecido", nome));
    if (PedeAjuda(argumentos, comando->aceitas)) {
        QString ajuda = TextoFerramenta(comando->ajuda);
        if (ajuda.contains(QLatin1String("%1"))) {
            QStringList documentos;
            for (const DocumentoImpressao &d : DocumentosImpressao())
                documentos << d.nome;
            ajuda = ajuda.arg(documentos.join(u'|'));
        }
        EscreveResultado(ajuda);
        return Sucesso;
    }
    comando->executa(sessao, Opcoes(nome, argumentos, comando->aceitas));
    return Sucesso;
}

} // namespace

int main(int argc, char **argv)
{
    // No window is ever shown: the tool runs from a scheduler or a terminal.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(FiltraMensagensQt);
    // A file-size limit then fails the write, which is reported and leaves the old
    // file, instead of killing the tool halfway.
    std::signal(SIGXFSZ, SIG_IGN);
    QGuiApplication app(argc, argv);
    QStringList argumentos = app.arguments();
    argumentos.removeFirst();

    SessaoFerramenta sessao;
    try {
        return Executa(sessao, argumentos);
    } catch (const UsoInvalido &e) {
        EscreveProgresso(e.mensagem());
        return UsoErrado;
    } catch (const platform::SilentAbort &) {
        return Recusado;
    } catch (const std::exception &e) {
        EscreveProgresso(TraduzErro(e).exibida);
        return Recusado;
    }
}
