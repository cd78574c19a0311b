#ifndef ZENTOKA_LISTAS_H
#define ZENTOKA_LISTAS_H

#include <forward_list>

// Unlinks and destroys the element stored at alvo, handing it to ultimo just before; false
// when the list does not hold it.
template <class T, class Ultimo>
bool removerDaLista(std::forward_list<T> &lista, const T *alvo, Ultimo ultimo)
{
    for (auto antes = lista.before_begin(), it = lista.begin(); it != lista.end(); antes = it++) {
        if (&*it == alvo) {
            ultimo(*it);
            lista.erase_after(antes);
            return true;
        }
    }
    return false;
}

template <class T>
bool removerDaLista(std::forward_list<T> &lista, const T *alvo)
{
    return removerDaLista(lista, alvo, [](T &) {});
}

#endif
