/*
 * Builds the filter strip of a browse form: a company lookup and two date boxes in one row that
 * descendants can extend through linhaFiltros. The constructor chains the company query to a data
 * source and that to the lookup, which stores CODIGO_EMPRESA and shows RAZAO_SOCIAL. The query
 * only receives its SQL here; no call in the constructor opens it.
 */
#include "bulletin/forms/C_BoletimAbate.h"

#include "bulletin/model/ListaBoletins.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DataLookupComboBox.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LangComponent.h"
#include "platform/ui/SpeedButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// clang-format off
void TextosClasseBoletimAbate(platform::LangComponent &lang)
{
    lang.addText({"&Gerar", "&Generar", "&Generate"});
    lang.addText({"Gerar Boletim Abate", "Generar los boletines de faena del día", "Generate the day's slaughter bulletins"});
    lang.addText({"Empresa", "Empresa", "Company"});
    lang.addText({"Data", "Fecha", "Date"});
}
// clang-format on

} // namespace

// Members are initialised in the order the class declares them, so Panel_Filtros has to stay
// declared ahead of the labels and boxes that take it as parent.
TCF_BoletimAbate::TCF_BoletimAbate(QWidget *parent)
    : TF_EntryGrid5(parent), Panel_Filtros(new QWidget(clientArea())),
      Label1(new QLabel(QStringLiteral("Empresa"), Panel_Filtros)),
      DBLookupComboBox1(new platform::DataLookupComboBox(Panel_Filtros)),
      Label2(new QLabel(QStringLiteral("Data"), Panel_Filtros)),
      OmbrexDateTimeEdit1(new platform::DateEdit(Panel_Filtros)),
      OmbrexDateTimeEdit2(new platform::DateEdit(Panel_Filtros)),
      Q_Empresa(new platform::Query(this)), DS_Empresa(new platform::DataSource(this)),
      m_linha(new QHBoxLayout)
{
    setObjectName(QStringLiteral("CF_BoletimAbate"));
    // The caption and hint repeat the Portuguese strings registered in TextosClasseBoletimAbate;
    // change both places together.
    B_Novo->setText(QStringLiteral("&Gerar"));
    B_Novo->setHint(QStringLiteral("Gerar Boletim Abate"), false);

    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    Q_Empresa->setDatabaseName(QStringLiteral("Data_Base"));
    Q_Empresa->sql().setLines(bulletin::SqlEmpresa());
    DS_Empresa->setObjectName(QStringLiteral("DS_Empresa"));
    DS_Empresa->setDataSet(Q_Empresa);

    Panel_Filtros->setObjectName(QStringLiteral("Panel_Filtros"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setListSource(DS_Empresa);
    DBLookupComboBox1->setKeyField(QStringLiteral("CODIGO_EMPRESA"));
    DBLookupComboBox1->setListField(QStringLiteral("RAZAO_SOCIAL"));
    DBLookupComboBox1->setMinimumWidth(360);
    OmbrexDateTimeEdit1->setObjectName(QStringLiteral("OmbrexDateTimeEdit1"));
    OmbrexDateTimeEdit2->setObjectName(QStringLiteral("OmbrexDateTimeEdit2"));
    for (platform::DateEdit *data : {OmbrexDateTimeEdit1, OmbrexDateTimeEdit2})
        data->setFixedWidth(90);
    Label1->setBuddy(DBLookupComboBox1);
    // A label has a single buddy, so the caption shared by the two dates points at the first of
    // them.
    Label2->setBuddy(OmbrexDateTimeEdit1);

    m_linha->setContentsMargins(0, 0, 0, 0);
    m_linha->addWidget(Label1);
    m_linha->addWidget(DBLookupComboBox1);
    m_linha->addSpacing(12);
    m_linha->addWidget(Label2);
    m_linha->addWidget(OmbrexDateTimeEdit1);
    m_linha->addWidget(OmbrexDateTimeEdit2);
    auto *painel = new QVBoxLayout(Panel_Filtros);
    painel->setContentsMargins(6, 6, 6, 6);
    // m_linha was created without a parent; adding it here gives it to the panel's layout, which
    // then owns it.
    painel->addLayout(m_linha);
    auto *cliente = new QVBoxLayout(clientArea());
    cliente->setContentsMargins(0, 0, 0, 0);
    cliente->setSpacing(0);
    cliente->addWidget(Panel_Filtros);
    siLang_CF_BoletimAbate = platform::LangComponent::create(this, QStringLiteral("siLang_CF_BoletimAbate"), TextosClasseBoletimAbate);
}

// Only forwards to the base handler; no generation step is done at this level.
void TCF_BoletimAbate::B_NovoClick()
{
    TF_EntryGrid5::B_NovoClick();
}
