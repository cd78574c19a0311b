#include "io/opcoes.h"

#include "io/configuracao.h"
#include "core/mundo.h"

#include <QMessageBox>
#include <QScrollBar>
#include <QShowEvent>

#include <algorithm>
#include <climits>

namespace {

// A spin box given a value beyond its range shows the nearer end of it.
void mostrar(QSpinBox *spin, std::uint32_t valor)
{
    spin->setValue(static_cast<int>(std::min<std::uint32_t>(valor, INT_MAX)));
}

}  // namespace

Opcoes::Opcoes(QWidget *parent, Qt::WindowFlags f) : QWidget(parent, f)
{
    setupUi(this);
    setWindowFlags(f & ~Qt::WindowMaximizeButtonHint);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &Opcoes::aceitou);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QWidget::close);
    // The unit agrees with the number: 1 gene, 2 genes, in each language's plural forms.
    const auto genes = [this](int n) {
        const QString sufixo = tr(" genes", nullptr, n);
        if (spinIntensidade->suffix() != sufixo)
            spinIntensidade->setSuffix(sufixo);
    };
    connect(spinIntensidade, &QSpinBox::valueChanged, this, genes);
    genes(spinIntensidade->value());
}

void Opcoes::showEvent(QShowEvent *event)
{
    if (mundo) {
        mostrar(spinTeto, mundo->energyceil);
        mostrar(spinGrao, mundo->grainenergy);
        mostrar(spinProbabilidade, mundo->mutationprobability);
        mostrar(spinIntensidade, mundo->mutationintensity);
        mostrar(spinHorizontal, mundo->width);
        mostrar(spinVertical, mundo->height);
    }
    QWidget::showEvent(event);
}

void Opcoes::aceitou()
{
    if (mundo) {
        mundo->energyceil = static_cast<std::uint32_t>(spinTeto->value());
        mundo->grainenergy = static_cast<std::uint32_t>(spinGrao->value());
        mundo->mutationprobability = static_cast<std::uint32_t>(spinProbabilidade->value());
        mundo->mutationintensity = static_cast<std::uint32_t>(spinIntensidade->value());
        mundo->width = static_cast<std::uint32_t>(spinHorizontal->value());
        mundo->height = static_cast<std::uint32_t>(spinVertical->value());
        if (hbar)
            hbar->setRange(0, static_cast<int>(mundo->width));
        if (vbar)
            vbar->setRange(0, static_cast<int>(mundo->height));
        QString erro;
        const QString nome = QStringLiteral("zentoka.cfg");
        if (checkPadrao->isChecked() && !Configuracao::gravar(*mundo, nome, &erro)) {
            // The values still apply; the user only learns that the file was not written.
            auto *aviso = new QMessageBox(QMessageBox::Warning, tr("Options"),
                                          tr("Could not write %1: %2").arg(nome, erro), QMessageBox::Ok);
            aviso->setAttribute(Qt::WA_DeleteOnClose);
            aviso->show();
        }
    }
    close();
}
