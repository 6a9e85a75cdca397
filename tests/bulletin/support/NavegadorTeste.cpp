/*
 * Drives a shown browser form through its own controls, with the modal windows that follow
 * answered from the queue.
 */
#include "tests/bulletin/support/NavegadorTeste.h"

#include "bulletin/forms/U_BoletimAbate.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/SpeedButton.h"

#include <QAbstractButton>

NavegadorTeste::NavegadorTeste() : m_form(std::make_unique<TF_BoletimAbate>())
{
    m_form->show();
    if (!QTest::qWaitForWindowExposed(m_form.get()))
        qWarning("the bulletin browser did not show");
}

// Defined here because destroying the unique_ptr needs the complete TF_BoletimAbate.
NavegadorTeste::~NavegadorTeste() = default;

void NavegadorTeste::escolhe(const QDate &de, const QDate &ate, const QString &campo, double valor)
{
    m_form->OmbrexDateTimeEdit1->setDate(de);
    m_form->OmbrexDateTimeEdit2->setDate(ate);
    m_form->B_Localiza->click();
    QVERIFY2(m_form->MainTable->locate(campo, valor), qPrintable(campo));
}

bool NavegadorTeste::clica(QAbstractButton *botao)
{
    botao->click();
    // The queued actions run during the click, so the queue can be judged now.
    return m_janelas.todasAbriram();
}
