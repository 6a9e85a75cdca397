#include "bulletin/forms/C_LinhasBoletim.h"

#include "bulletin/forms/GravacaoImediata.h"
#include "session/Utilitarios.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LangComponent.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

TCF_LinhasBoletim::TCF_LinhasBoletim(const bulletin::SelecaoImpressao &selecao, const QString &sequencia,
                                     const QString &campoChave, QWidget *parent)
    : TF_Single_Form5(parent), Panel1(new QWidget(clientArea())),
      B_Inserir(new platform::SpeedButton(QStringLiteral("B_Inserir"), QString(), Panel1)),
      B_Deletar(new platform::SpeedButton(QStringLiteral("B_Deletar"), QString(), Panel1)),
      DBGrid1(new platform::DataGrid(clientArea())), m_selecao(selecao), m_sequencia(sequencia),
      m_campoChave(campoChave)
{
    Panel1->setObjectName(QStringLiteral("Panel1"));
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    B_Inserir->setHint(QStringLiteral("Novo"), true);
    B_Inserir->setText(QStringLiteral("+"));
    B_Deletar->setHint(QStringLiteral("Excluir"), true);
    B_Deletar->setText(QStringLiteral("-"));
    for (platform::SpeedButton *b : {B_Inserir, B_Deletar})
        b->setFixedSize(26, 24);

    auto *barra = new QHBoxLayout(Panel1);
    barra->setContentsMargins(4, 2, 4, 2);
    barra->addStretch(1);
    barra->addWidget(B_Inserir);
    barra->addWidget(B_Deletar);
    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);

    platform::connectGuarded(B_Inserir, &QAbstractButton::clicked, this, [this] { B_InserirClick(); });
    platform::connectGuarded(B_Deletar, &QAbstractButton::clicked, this, [this] { B_DeletarClick(); });
    m_focoMudou = platform::connectGuarded(qApp, &QApplication::focusChanged, this,
                                           [this](QWidget *antes, QWidget *agora) { focoMudou(antes, agora); });
    siLang_CF_LinhasBoletim = platform::LangComponent::create(this, QStringLiteral("siLang_CF_LinhasBoletim"),
                                                              [](platform::LangComponent &lang) {
        lang.addText({"Novo", "Nueva línea", "New line"});
        lang.addText({"Excluir", "Eliminar línea", "Delete line"});
    });
}

// The widgets are destroyed after this part of the form: a focus change they cause
// then must not reach a form that is no longer whole.
TCF_LinhasBoletim::~TCF_LinhasBoletim()
{
    QObject::disconnect(m_focoMudou);
}

void TCF_LinhasBoletim::ligaLinhas(platform::Query &linhas, platform::DataSource &fonte)
{
    m_linhas = &linhas;
    DBGrid1->setDataSource(&fonte);
    auto &eventos = linhas.events();
    eventos.onNewRecord = [this](platform::Query &) { LinhasNewRecord(); };
    eventos.beforePost = [this](platform::Query &) { LinhasBeforePost(); };
    eventos.afterPost = [this](platform::Query &) { LinhasAfterPost(); };
}

QVariant TCF_LinhasBoletim::idBoletim() const
{
    return m_selecao.boletim.value(QStringLiteral("ID_BOLETIM_ABATE"));
}

void TCF_LinhasBoletim::FormShow()
{
    TF_Single_Form5::FormShow();
    m_linhas->close();
    m_linhas->paramByName(QStringLiteral("ID_BOLETIM_ABATE")).setValue(idBoletim());
    m_linhas->open();
}

bool TCF_LinhasBoletim::naGrade(const QWidget *w) const
{
    for (; w; w = w->parentWidget())
        if (w == DBGrid1)
            return true;
    return false;
}

// The grid is entered when the focus comes to it from another control of this
// window, or when the window gets the focus back and the grid was not the control it
// had left with: returning from a dialog or a message box is no entry.
void TCF_LinhasBoletim::focoMudou(QWidget *antes, QWidget *agora)
{
    const bool deste = agora && agora->window() == this;
    if (!deste)
        return;
    const bool entra = naGrade(agora) && !naGrade(antes);
    const bool vemDeFora = !antes || antes->window() != this;
    const bool estava = m_gradeAtiva;
    m_gradeAtiva = naGrade(agora);
    if (entra && !(vemDeFora && estava))
        DBGrid1Enter();
}

void TCF_LinhasBoletim::DBGrid1Enter()
{
    // On an empty list this starts a new line.
    if (m_linhas->isActive())
        m_linhas->edit();
}

bool TCF_LinhasBoletim::FormKeyPress(QKeyEvent *key)
{
    const bool engole = TF_Single_Form5::FormKeyPress(key);
    if (naGrade(QApplication::focusWidget()))
        DBGrid1KeyDown(key);
    return engole;
}

void TCF_LinhasBoletim::DBGrid1KeyDown(QKeyEvent *key)
{
    // Enter also tabs on, as a key press that arrives after this one.
    if (platform::isEnterKey(key))
        QCoreApplication::postEvent(DBGrid1, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
}

void TCF_LinhasBoletim::B_InserirClick()
{
    m_linhas->insert();
}

void TCF_LinhasBoletim::LinhasNewRecord()
{
    platform::Query &q = *m_linhas;
    // Drawn first: when the sequence cannot be read the line gets no other value.
    q.fieldByName(m_campoChave).setAsFloat(ProximoSequencial(m_sequencia));
    q.fieldByName(QStringLiteral("ID_BOLETIM_ABATE")).setValue(idBoletim());
}

void TCF_LinhasBoletim::recusa(const QString &mensagem)
{
    platform::DialogPoint::error(this, mensagem);
    throw platform::SilentAbort();
}

void TCF_LinhasBoletim::LinhasAfterPost()
{
    // A refused line goes back to edit state with what the user typed, its change kept
    // in the cache for the next post.
    platform::Query &q = *m_linhas;
    bulletin::GravaCache(q, [&q] { q.edit(); });
}

void TCF_LinhasBoletim::B_DeletarClick()
{
    platform::Query &q = *m_linhas;
    if (!q.isActive() || q.isEmpty())
        return;
    q.deleteRecord();
    bulletin::GravaCache(q, [&q] { q.cancelUpdates(); });
}

bool TCF_LinhasBoletim::formCloseQuery()
{
    DBGrid1->commitEditor();
    // An existing line being changed is saved; a refusal keeps the window open.
    if (m_linhas->isActive() && m_linhas->state() == platform::DataSetState::Edit)
        m_linhas->post();
    return true;
}

void TCF_LinhasBoletim::formClose()
{
    // A new line still being entered is dropped without a word.
    if (m_linhas->isActive() && m_linhas->state() == platform::DataSetState::Insert)
        m_linhas->cancel();
}
