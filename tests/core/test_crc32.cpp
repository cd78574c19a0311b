/*
 * Checks the one-shot checksum against known CRC-32 values, and the running form against the
 * one-shot form.
 */
#include "core/crc32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(Crc32, StandardCheckValues)
{
    EXPECT_EQ(Crc32::de("", 0), 0x00000000u);
    EXPECT_EQ(Crc32::de("123456789", 9), 0xCBF43926u);
    const char *raposa = "The quick brown fox jumps over the lazy dog";
    EXPECT_EQ(Crc32::de(raposa, std::strlen(raposa)), 0x414FA339u);
}

TEST(Crc32, PiecesGiveTheValueOfTheWhole)
{
    const std::string texto = "zentoka checkpoint\n123456789";
    // Both ends count: at 0 and at the full length one piece is empty and must change nothing.
    for (std::size_t corte = 0; corte <= texto.size(); ++corte) {
        Crc32 c;
        c.somar(texto.data(), corte);
        c.somar(texto.data() + corte, texto.size() - corte);
        EXPECT_EQ(c.valor(), Crc32::de(texto.data(), texto.size())) << corte;
    }
}
