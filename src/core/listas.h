#ifndef ZENTOKA_LISTAS_H
#define ZENTOKA_LISTAS_H

#include <forward_list>

// Unlinks and destroys the element stored at alvo; false when the list does not hold it.
template <class T>
bool removerDaLista(std::forward_list<T> &lista, const T *alvo)
{
    for (auto antes = lista.before_begin(), it = lista.begin(); it != lista.end(); antes = it++) {
        if (&*it == alvo) {
            lista.erase_after(antes);
            return true;
        }
    }
    return false;
}

#endif
