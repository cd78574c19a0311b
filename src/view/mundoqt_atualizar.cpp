#include "view/mundoqt.h"

#include "core/conversao.h"

namespace {

// Ticks without a selection while automatic selection is on; the first such tick selects.
int autoselectcounter = 50;

}  // namespace

void MundoQT::atualizar()
{
    {
        const auto trava = travar();
        tick();
        if (selectedbiot && trackselected) {
            center = selectedbiot->position;
            emit changeHorizontalBar(inteiroTruncado(center.x));
            emit changeVerticalBar(inteiroTruncado(center.y));
        }
    }

    if (!selectedbiot && autoselect) {
        if (autoselectcounter > 49) {
            autoselectcounter = 0;
            maisVelho();
        } else {
            ++autoselectcounter;
        }
    }
    updateStatus();
    if (biotcount > maximoBiotas)
        emit populacaoAlemDoMaximo();
}
