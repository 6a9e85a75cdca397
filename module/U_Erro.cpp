/*
 * Shows an exception to the user, either as a message window or as an accounting inconsistency
 * report. Translate looks for a marker in the raw text; a marked error first goes through
 * ProcessaInconsistenciaContabil, and only when that shows nothing does the message window open.
 * The text for support stays in sMensagemTecnica, from where the context menu copies it to the
 * clipboard together with the displayed text.
 */
#include "module/U_Erro.h"

#include "module/ErroFiguras.h"
#include "module/U_ProcessarContabilizacaoInconsistencia.h"
#include "session/TraducaoErro.h"
#include "platform/core/Component.h"
#include "platform/core/Errors.h"
#include "platform/db/Query.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LangComponent.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStringList>
#include <QToolButton>

#include <memory>

// Null before load and again after release; the handler that DBSync installs tests it and falls
// back to a plain dialog.
TF_Erro *F_Erro = nullptr;

namespace {

// Runs one server block on a temporary query of its own.
void ExecutaBloco(const QStringList &linhas)
{
    platform::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.sql().setLines(linhas);
    q.execSql();
}

} // namespace

TF_Erro::TF_Erro(QWidget *parent)
    : platform::Form(parent)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    // The window has no system frame and a transparent background, so its visible border is the
    // picture in Image1.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(479, 208);
    QFont fonte(QStringLiteral("MS Sans Serif"));
    fonte.setPixelSize(11);
    setFont(fonte);

    // Created before the other controls, so that they stack above the picture, which covers the
    // whole form.
    Image1 = platform::createNamed<QLabel>(this, "Image1");
    Image1->setGeometry(rect());
    Image1->setPixmap(DesenhaMolduraErro(size()));

    Image2 = platform::createNamed<QLabel>(this, "Image2");
    Image2->setGeometry(164, 14, 53, 57);
    Image2->setPixmap(DesenhaSimboloErro(Image2->size()));

    Memo1 = platform::createNamed<QPlainTextEdit>(this, "Memo1");
    Memo1->setGeometry(159, 71, 305, 90);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setReadOnly(true);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { color: navy; background: transparent; }"));
    // Replaces the memo's built-in edit menu: the memo now emits customContextMenuRequested, which
    // is connected below to PopupMenu1.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    SpeedButton1 = platform::createNamed<QToolButton>(this, "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("&OK"));
    SpeedButton1->setGeometry(270, 169, 100, 25);
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    QFont negrito = fonte;
    negrito.setBold(true);
    SpeedButton1->setFont(negrito);
    SpeedButton1->setStyleSheet(QStringLiteral("QToolButton { color: navy; }"));

    PopupMenu1 = platform::createNamed<QMenu>(this, "PopupMenu1");
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QStringLiteral("Copiar informações técnicas"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(QStringLiteral("Fechar"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    // Qt treats the main Return key and the keypad's Enter as different keys, so both are listed.
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    // The menu belongs to the memo; its shortcuts work anywhere in the window.
    for (QAction *item : PopupMenu1->actions()) {
        item->setShortcutContext(Qt::WindowShortcut);
        addAction(item);
    }

    platform::connectGuarded(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    platform::connectGuarded(Fechar1, &QAction::triggered, this, [this] { SpeedButton1Click(); });
    platform::connectGuarded(Copiarinformaestcnicas1, &QAction::triggered, this,
                             [this] { Copiarinformaestcnicas1Click(); });

    connect(Memo1, &QWidget::customContextMenuRequested, PopupMenu1,
            [this](const QPoint &pos) { PopupMenu1->popup(Memo1->mapToGlobal(pos)); });
    // Each row holds the Portuguese, Spanish and English text. The Portuguese one is spelled
    // exactly as set on the controls above, accents included; keep the two in step.
    siLang_F_Erro =
        platform::LangComponent::create(this, QStringLiteral("siLang_F_Erro"), [](platform::LangComponent &lang) {
            lang.addText({"Mensagem", "Mensaje", "Message"});
            lang.addText({"Copiar informações técnicas", "Copiar información técnica", "Copy Technical Details"});
            lang.addText({"Fechar", "Cerrar", "Close"});
        });
}

void TF_Erro::Translate(QObject *Sender, const std::exception &E)
{
    const QString mensagem = TextoDaExcecao(E);
    // With no inconsistency to list, the error is shown like any other.
    if (mensagem.contains(QLatin1String("CTB_ONLINE")) && ProcessaInconsistenciaContabil())
        return;
    // Reached by errors without the marker and by marked ones whose report had no rows.
    const TextosErro textos = TraduzErro(E);
    sMensagemTecnica = textos.tecnica;
    Memo1->setPlainText(textos.exibida);

    // Centres the window: on an available area of 1920 by 1040 at the origin, (959, 519) minus
    // (239, 103) puts the top left corner at (720, 416).
    if (QScreen *tela = screen())
        move(tela->availableGeometry().center() - rect().center());
    showModal();
}

// The report has to be read and closed between the two server blocks, because the second one
// deletes the rows of the table it lists.
bool TF_Erro::ProcessaInconsistenciaContabil()
{
    bool mostrou = false;
    ExecutaBloco({QStringLiteral("CALL pkg_inconsistencia_contabil.grava_inconsistencia()")});

    // The reset runs whatever happened while the report was created or shown;
    // a failure of the reset itself wins, as it leaves the server's state unknown.
    std::exception_ptr falha;
    try {
        auto relatorio = std::make_unique<TF_ProcessarContabilizacaoInconsistencia>();
        // The form's constructor has already opened this query; running it again makes the count
        // and the grid reflect a read done just before the decision to show.
        relatorio->Q_Inconsistencia->close();
        relatorio->Q_Inconsistencia->open();
        if (relatorio->Q_Inconsistencia->recordCount() > 0) {
            relatorio->showModal();
            mostrou = true;
        }
    } catch (...) {
        // By now unwinding has destroyed the form, so the reset below runs without it on both
        // paths.
        falha = std::current_exception();
    }
    // Both steps travel as one statement, and a failing call skips the delete.
    ExecutaBloco({QStringLiteral("DO $$BEGIN CALL pkg_inconsistencia_contabil.zera_inconsistencia();"
                                 " DELETE FROM kolta_fis.inconsistencia_contabilizacao; END$$")});
    if (falha)
        std::rethrow_exception(falha);
    return mostrou;
}

void TF_Erro::SpeedButton1Click()
{
    done(platform::mrOk);
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    // With "A" displayed and "B" as technical text, the clipboard gets five lines: heading, A, a
    // blank line, heading, B. The appended line feed ends the last one.
    const QStringList linhas{QStringLiteral("****** Mensagem Exibida ******"),
                             Memo1->toPlainText(),
                             QString(),
                             QStringLiteral("****** Mensagem Técnica ******"),
                             sMensagemTecnica};
    QApplication::clipboard()->setText(linhas.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}
