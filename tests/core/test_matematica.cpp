/*
 * Checks that the sine, cosine and two-argument arc tangent of portatil give the expected float to
 * the last bit. Arguments and results travel as 32-bit patterns, turned into floats by deBits and
 * compared by mesmoFloat, so signed zeros and neighbouring floats stay distinct. Fixed tables
 * cover the special values and the arguments that the fast path refuses. When ZENTOKA_MPFR is
 * defined, wide sweeps compare the functions with MPFR as well, and the table of hard arguments is
 * used again there with its neighbours.
 */
#include "core/matematica.h"

#include <gtest/gtest.h>

#ifdef ZENTOKA_MPFR
#include <mpfr.h>
#endif

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Copies the pattern instead of converting the number: deBits(0x3f800000) is 1.0f, while a cast
// would give about 1.07e9. Going through memcpy also keeps clear of the aliasing rules that a
// pointer cast would break.
float deBits(std::uint32_t b)
{
    float x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

// The inverse of deBits. It gives 0 for 0.0f and 0x80000000 for -0.0f, two values that == calls
// equal. Within one sign, patterns one apart are neighbouring floats, which the sweeps below use
// to step from a float to the next.
std::uint32_t bits(float x)
{
    std::uint32_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

// Same bits, or both NaN.
::testing::AssertionResult mesmoFloat(float obtido, float esperado)
{
    // NaN needs its own clause because its sign and payload may differ between two correct
    // results. Everything else, infinities and zeros included, must match in its pattern; there is
    // no tolerance, so a result one float away fails.
    if ((std::isnan(obtido) && std::isnan(esperado)) || bits(obtido) == bits(esperado))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hexfloat << obtido << " instead of " << esperado;
}

constexpr float inf = std::numeric_limits<float>::infinity();
// Hexadecimal literals give the exact float with no decimal rounding. Halving only lowers the
// exponent, so pi, pi/2 and pi/4 share their digits; three quarters of pi is not a power of two
// away and has digits of its own.
constexpr float piF = 0x1.921fb6p+1f, meioPiF = 0x1.921fb6p+0f, quartoPiF = 0x1.921fb6p-1f,
                tresQuartosPiF = 0x1.2d97c8p+1f;

// The arguments whose fast path cannot decide between two floats, found by the check of every
// float against MPFR (bench/verificar_matematica), with MPFR's results.
struct Dificil {
    // All three are float patterns, not integers: the argument and its correctly rounded sine and
    // cosine.
    std::uint32_t x, seno, cosseno;
};
// The first row shows what makes an argument hard. Its x is 2^-12, whose cosine is 1 - 2^-25 plus
// a term near 2^-53. The floats around it are 1 - 2^-24 and 1, so it lies a hair above their
// midpoint, and only that tiny term decides that the answer is 1. The negative arguments come
// after the positive ones, with the sine's sign turned and the cosine's kept, since sine is odd
// and cosine even.
constexpr Dificil dificeis[] = {
    {0x39800000u, 0x39800000u, 0x3f800000u},
    {0x3a0f1bbdu, 0x3a0f1bbdu, 0x3f7ffffdu},
    {0x3a1285ffu, 0x3a1285ffu, 0x3f7ffffdu},
    {0x3a544395u, 0x3a544393u, 0x3f7ffffbu},
    {0x3a852018u, 0x3a852017u, 0x3f7ffff7u},
    {0x3b434e12u, 0x3b434dffu, 0x3f7fffb5u},
    {0x3c107fe6u, 0x3c107f6bu, 0x3f7ffd74u},
    {0x3d0650eau, 0x3d064ac0u, 0x3f7fdcc4u},
    {0x3dac4fc0u, 0x3dac1bb9u, 0x3f7f182du},
    {0x3dcf5597u, 0x3dcefaf9u, 0x3f7eb072u},
    {0x3e5fa70eu, 0x3e5de0eeu, 0x3f79eb10u},
    {0x3ef32001u, 0x3eea1732u, 0x3f63ad14u},
    {0x3ef3830fu, 0x3eea6f45u, 0x3f63966au},
    {0x3f8626a5u, 0x3f5dcfe5u, 0x3eff9eb8u},
    {0x3fa0fa4eu, 0x3f738cb1u, 0x3e9dba98u},
    {0x3faa2672u, 0x3f789232u, 0x3e74e5b3u},
    {0x3fdb3c0eu, 0x3f7d6c9eu, 0xbe10e4b3u},
    {0x4010a4bfu, 0x3f458f47u, 0xbf22cea3u},
    {0x401f2100u, 0x3f1bfc6fu, 0xbf4afd10u},
    {0x40259f7cu, 0x3f069f30u, 0xbf59bec4u},
    {0x42378db8u, 0x3f71be54u, 0xbea87a07u},
    {0x424790ceu, 0xbebb16d3u, 0x3f6e4c01u},
    {0x42d44528u, 0xbf20c9a7u, 0x3f4734ebu},
    {0x4371ade3u, 0x3e62da56u, 0xbf79a393u},
    {0x4475404cu, 0x3f3c8495u, 0x3f2d324au},
    {0x45a8abb3u, 0x3e51ade2u, 0x3f7a935fu},
    {0x4605b1c7u, 0xbf7343e3u, 0x3e9f7988u},
    {0x46199998u, 0xbeb1fa5du, 0xbf70090bu},
    {0x46f85a22u, 0x3f26cd73u, 0xbf4232b9u},
    {0x474d265cu, 0xbeb1f583u, 0xbf7009f2u},
    {0x47a0e238u, 0xbdf8fca4u, 0x3f7e19ddu},
    {0x47ae93a5u, 0xbf7704a2u, 0x3e866ed7u},
    {0x47d7c67eu, 0xbe850cdeu, 0x3f773488u},
    {0x4847462bu, 0xbf38661du, 0xbf319354u},
    {0x4967cb9bu, 0x3ec9df85u, 0x3f6b42dbu},
    {0x497d25c7u, 0xbeb31ec5u, 0xbf6fd2a5u},
    {0x4986afeeu, 0xbf583973u, 0x3f090d16u},
    {0x4a01dca4u, 0x3f393d07u, 0x3f30b318u},
    {0x4a987933u, 0xbf70f319u, 0x3eacf740u},
    {0x4aa5a796u, 0x3f7ff108u, 0x3caf1708u},
    {0x4b511330u, 0xbf54566cu, 0x3f0effc7u},
    {0x4c46d929u, 0x3f7fc809u, 0xbd293d05u},
    {0x4cf3e70eu, 0xbf3d38c3u, 0xbf2c6d5du},
    {0x4dd46702u, 0x3e6a7ad9u, 0x3f7932b8u},
    {0x4df947f3u, 0xbf1f1f91u, 0x3f4889e9u},
    {0x4e5b65ffu, 0x3ef06430u, 0xbf62075du},
    {0x4ea2216bu, 0xbcda254fu, 0xbf7fe8c2u},
    {0x4eb4d529u, 0xbf7ec19fu, 0xbdc9a075u},
    {0x4ecd11c7u, 0x3f37516cu, 0x3f32b0e9u},
    {0x4f45dcabu, 0x3f3539ddu, 0xbf34cff9u},
    {0x4fb56937u, 0xbf7ffcb7u, 0x3c241871u},
    {0x504be581u, 0xbf7e1a5bu, 0x3df8dc9cu},
    {0x509b1e93u, 0xbedfccf9u, 0x3f663f95u},
    {0x50e46dc7u, 0x3f6847d9u, 0xbed73c90u},
    {0x51abf5aau, 0x3f7fecb7u, 0xbcc6b7a4u},
    {0x521945edu, 0xbd933a00u, 0xbf7f5671u},
    {0x52d9d3feu, 0xbefea223u, 0xbf5e187bu},
    {0x52f88494u, 0x3f0250cbu, 0x3f5c5971u},
    {0x543f6e04u, 0xbf54553eu, 0x3f0f0187u},
    {0x545bb734u, 0xbc6fce9eu, 0xbf7ff8fbu},
    {0x55cafb2au, 0xbf7e7a17u, 0x3ddf11f4u},
    {0x55da572eu, 0x3d9ed773u, 0x3f7f3a97u},
    {0x55e5235du, 0xbf7760f0u, 0xbe83c11au},
    {0x58dfb085u, 0xbf5585aeu, 0x3f0d3966u},
    {0x5922aa80u, 0xbf587522u, 0x3f08aebfu},
    {0x59443c0au, 0x3f269965u, 0x3f425f62u},
    {0x5956c49cu, 0x3f7864f6u, 0x3e77bfd8u},
    {0x59c871dau, 0x3f4e12f9u, 0xbf17e2e7u},
    {0x59d8e261u, 0xbf647af0u, 0xbee6ef73u},
    {0x5a1a3626u, 0x3ef85f38u, 0xbf5fdc79u},
    {0x5a8c921bu, 0x3efca70bu, 0x3f5ea913u},
    {0x5a935f4cu, 0x3f5f0fa8u, 0xbefb3c18u},
    {0x5af484beu, 0xbf60d313u, 0xbef4ddeau},
    {0x5b258da4u, 0xbf67de0eu, 0x3ed902fau},
    {0x5b5008a3u, 0xbf7847deu, 0x3e7990c2u},
    {0x5b895db8u, 0x3f550402u, 0x3f0dfcb0u},
    {0x5bae7209u, 0xbf7d63edu, 0xbe11d727u},
    {0x5c8248a5u, 0xbf683e58u, 0xbed76591u},
    {0x5cdaa4f7u, 0x3f7108dbu, 0xbeac7dcdu},
    {0x5d173a7du, 0x3c9e65abu, 0xbf7ff3bfu},
    {0x5d937ce2u, 0xbf757e8du, 0x3e912b52u},
    {0x5da7ab87u, 0x3e9b7d3fu, 0xbf73e8cbu},
    {0x5dadd689u, 0xbf74fc9eu, 0x3e948f39u},
    {0x5de78921u, 0xbe4a4b3au, 0x3f7af470u},
    {0x5df96a14u, 0x3f321f48u, 0x3f37deefu},
    {0x5f18b878u, 0x3dad60f7u, 0x3f7f14bbu},
    {0x5f208d82u, 0x3f2c7688u, 0x3f3d3068u},
    {0x6094669au, 0x3f6622fau, 0xbee0428du},
    {0x60c7295du, 0xbdf2fc63u, 0xbf7e3119u},
    {0x6115cb11u, 0xbe7cc1e1u, 0x3f78142fu},
    {0x616d8730u, 0x3f67ef01u, 0x3ed8ba7bu},
    {0x61703976u, 0xbf677280u, 0x3edacc56u},
    {0x61dfc847u, 0xbf0094dfu, 0x3f5d5da1u},
    {0x62e31fd9u, 0x3eed33b2u, 0x3f62de9eu},
    {0x6446cec0u, 0xbf6995bdu, 0xbed183bcu},
    {0x647a941fu, 0x3ef477d6u, 0x3f60eed7u},
    {0x64933b14u, 0x3f7faeb2u, 0x3d4bf754u},
    {0x64e5a461u, 0xbe9d4f71u, 0x3f739e04u},
    {0x650247d7u, 0xbf431ac8u, 0x3f25bdc8u},
    {0x6504cef1u, 0xbf141a50u, 0x3f50cf55u},
    {0x653cee8fu, 0x3f30df39u, 0x3f3912e4u},
    {0x656a98a6u, 0xbe8ff2a3u, 0xbf75ac91u},
    {0x6652a0dcu, 0x3f388139u, 0xbf317728u},
    {0x67051b8du, 0xbe7ccf49u, 0xbf781354u},
    {0x67a9242bu, 0xbf7fab81u, 0xbd4fee38u},
    {0x6978e912u, 0x3f7f891cu, 0xbd769ca5u},
    {0x699f1bf1u, 0x3ebd20d2u, 0xbf6de4e7u},
    {0x69b7b0b9u, 0xbec83dc3u, 0xbf6b9c0bu},
    {0x6a3f60ffu, 0xbf79ee5fu, 0xbe5da557u},
    {0x6aa2e13au, 0xbf08fbd7u, 0x3f58445fu},
    {0x6bdb1cfcu, 0x3f662290u, 0xbee04440u},
    {0x6d734599u, 0xbf5b5135u, 0xbf040b99u},
    {0x6dcea82eu, 0x3f40f5e1u, 0xbf283b96u},
    {0x6e1ad2beu, 0xbe36ed1eu, 0x3f7be1d5u},
    {0x6e1b06c0u, 0x3f49c18du, 0xbf1d93b2u},
    {0x6e1cdf42u, 0xbf7c9ed7u, 0xbe25d6b0u},
    {0x6e649053u, 0xbedf21a7u, 0xbf666923u},
    {0x6e671317u, 0x3f0eca9eu, 0x3f547a2fu},
    {0x71510edbu, 0x3df132c2u, 0xbf7e37e8u},
    {0x71874a79u, 0xbf22b521u, 0xbf45a449u},
    {0x726fd58eu, 0xbe03539fu, 0xbf7de2ceu},
    {0x729085efu, 0xbf348b3du, 0xbf357e58u},
    {0x72a4a047u, 0xbf773683u, 0xbe84fe24u},
    {0x72cfc61du, 0xbf632b5au, 0x3eec0d38u},
    {0x73243f06u, 0x3e943a84u, 0xbf750971u},
    {0x73263d14u, 0x3f7c42ceu, 0x3e2e5fe6u},
    {0x7400c9ecu, 0x3f063923u, 0xbf59fdbbu},
    {0x7403c71cu, 0x3f775799u, 0xbe84072cu},
    {0x740e98ceu, 0x3f55529au, 0xbf0d8681u},
    {0x742c68ceu, 0xbf787516u, 0xbe76bc9fu},
    {0x744fd5d8u, 0x3ec2fd5bu, 0x3f6cb54au},
    {0x75a6a9d0u, 0xbf6754b0u, 0xbedb4a52u},
    {0x75da4c95u, 0x3e4b0b73u, 0x3f7aeabbu},
    {0x761a2787u, 0xbf3d7b9au, 0x3f2c23e7u},
    {0x768bd236u, 0xbf479eeau, 0xbf2045fbu},
    {0x76d7173fu, 0x3f4286e8u, 0x3f266b3eu},
    {0x77e9fa6bu, 0xbf5d1774u, 0xbf010d64u},
    {0x77f7b624u, 0xbedac57du, 0x3f67741eu},
    {0x77fb4fbfu, 0xbeea0754u, 0xbf63b128u},
    {0x7908cd73u, 0x3e647cf1u, 0x3f798bb5u},
    {0x7970a79du, 0x3f4207c3u, 0x3f26ff69u},
    {0x797cef4fu, 0x3e03a77cu, 0x3f7de018u},
    {0x79d1f6d3u, 0xbf7a88eeu, 0xbe527517u},
    {0x7a175df8u, 0xbe5b0933u, 0xbf7a132cu},
    {0x7a38ab34u, 0xbe457e6eu, 0x3f7b3195u},
    {0x7a4b1a27u, 0xbe2cbc24u, 0x3f7c54dau},
    {0x7a5aacdbu, 0x3eda83bbu, 0x3f6783a5u},
    {0x7a817b08u, 0x3e1b493eu, 0xbf7d0a10u},
    {0x7a93d493u, 0x3f406f11u, 0xbf28d5b9u},
    {0x7bcebcddu, 0xbe26a9afu, 0x3f7c9629u},
    {0x7c06dc1bu, 0x3f3d49c0u, 0xbf2c5ab6u},
    {0x7c2e964au, 0xbef4a5ecu, 0xbf60e24fu},
    {0x7c352f65u, 0x3f7eb89fu, 0x3dcc732au},
    {0x7c5d6b82u, 0x3ea0ddcfu, 0x3f730937u},
    {0x7c64841eu, 0x3d2ad888u, 0xbf7fc6f8u},
    {0x7c69ae1eu, 0x3c5de0b5u, 0xbf7ff9feu},
    {0x7c75f2a4u, 0x3f79b10fu, 0xbe61ec6fu},
    {0x7d378aefu, 0xbf7f4b0eu, 0x3d98150fu},
    {0x7d6b2398u, 0xbe2e744fu, 0xbf7c41edu},
    {0x7db91687u, 0xbf663a5fu, 0x3edfe26du},
    {0x7e82fea4u, 0xbf7d8b5fu, 0xbe0d7da7u},
    {0x7f2a2ca7u, 0x3efdc03du, 0xbf5e5914u},
    {0x7f58cad9u, 0xbf315ecfu, 0x3f3898a1u},
    {0xb9800000u, 0xb9800000u, 0x3f800000u},
    {0xba0f1bbdu, 0xba0f1bbdu, 0x3f7ffffdu},
    {0xba1285ffu, 0xba1285ffu, 0x3f7ffffdu},
    {0xba544395u, 0xba544393u, 0x3f7ffffbu},
    {0xba852018u, 0xba852017u, 0x3f7ffff7u},
    {0xbb434e12u, 0xbb434dffu, 0x3f7fffb5u},
    {0xbc107fe6u, 0xbc107f6bu, 0x3f7ffd74u},
    {0xbd0650eau, 0xbd064ac0u, 0x3f7fdcc4u},
    {0xbdac4fc0u, 0xbdac1bb9u, 0x3f7f182du},
    {0xbdcf5597u, 0xbdcefaf9u, 0x3f7eb072u},
    {0xbe5fa70eu, 0xbe5de0eeu, 0x3f79eb10u},
    {0xbef32001u, 0xbeea1732u, 0x3f63ad14u},
    {0xbef3830fu, 0xbeea6f45u, 0x3f63966au},
    {0xbf8626a5u, 0xbf5dcfe5u, 0x3eff9eb8u},
    {0xbfa0fa4eu, 0xbf738cb1u, 0x3e9dba98u},
    {0xbfaa2672u, 0xbf789232u, 0x3e74e5b3u},
    {0xbfdb3c0eu, 0xbf7d6c9eu, 0xbe10e4b3u},
    {0xc010a4bfu, 0xbf458f47u, 0xbf22cea3u},
    {0xc01f2100u, 0xbf1bfc6fu, 0xbf4afd10u},
    {0xc0259f7cu, 0xbf069f30u, 0xbf59bec4u},
    {0xc2378db8u, 0xbf71be54u, 0xbea87a07u},
    {0xc24790ceu, 0x3ebb16d3u, 0x3f6e4c01u},
    {0xc2d44528u, 0x3f20c9a7u, 0x3f4734ebu},
    {0xc371ade3u, 0xbe62da56u, 0xbf79a393u},
    {0xc475404cu, 0xbf3c8495u, 0x3f2d324au},
    {0xc5a8abb3u, 0xbe51ade2u, 0x3f7a935fu},
    {0xc605b1c7u, 0x3f7343e3u, 0x3e9f7988u},
    {0xc6199998u, 0x3eb1fa5du, 0xbf70090bu},
    {0xc6f85a22u, 0xbf26cd73u, 0xbf4232b9u},
    {0xc74d265cu, 0x3eb1f583u, 0xbf7009f2u},
    {0xc7a0e238u, 0x3df8fca4u, 0x3f7e19ddu},
    {0xc7ae93a5u, 0x3f7704a2u, 0x3e866ed7u},
    {0xc7d7c67eu, 0x3e850cdeu, 0x3f773488u},
    {0xc847462bu, 0x3f38661du, 0xbf319354u},
    {0xc967cb9bu, 0xbec9df85u, 0x3f6b42dbu},
    {0xc97d25c7u, 0x3eb31ec5u, 0xbf6fd2a5u},
    {0xc986afeeu, 0x3f583973u, 0x3f090d16u},
    {0xca01dca4u, 0xbf393d07u, 0x3f30b318u},
    {0xca987933u, 0x3f70f319u, 0x3eacf740u},
    {0xcaa5a796u, 0xbf7ff108u, 0x3caf1708u},
    {0xcb511330u, 0x3f54566cu, 0x3f0effc7u},
    {0xcc46d929u, 0xbf7fc809u, 0xbd293d05u},
    {0xccf3e70eu, 0x3f3d38c3u, 0xbf2c6d5du},
    {0xcdd46702u, 0xbe6a7ad9u, 0x3f7932b8u},
    {0xcdf947f3u, 0x3f1f1f91u, 0x3f4889e9u},
    {0xce5b65ffu, 0xbef06430u, 0xbf62075du},
    {0xcea2216bu, 0x3cda254fu, 0xbf7fe8c2u},
    {0xceb4d529u, 0x3f7ec19fu, 0xbdc9a075u},
    {0xcecd11c7u, 0xbf37516cu, 0x3f32b0e9u},
    {0xcf45dcabu, 0xbf3539ddu, 0xbf34cff9u},
    {0xcfb56937u, 0x3f7ffcb7u, 0x3c241871u},
    {0xd04be581u, 0x3f7e1a5bu, 0x3df8dc9cu},
    {0xd09b1e93u, 0x3edfccf9u, 0x3f663f95u},
    {0xd0e46dc7u, 0xbf6847d9u, 0xbed73c90u},
    {0xd1abf5aau, 0xbf7fecb7u, 0xbcc6b7a4u},
    {0xd21945edu, 0x3d933a00u, 0xbf7f5671u},
    {0xd2d9d3feu, 0x3efea223u, 0xbf5e187bu},
    {0xd2f88494u, 0xbf0250cbu, 0x3f5c5971u},
    {0xd43f6e04u, 0x3f54553eu, 0x3f0f0187u},
    {0xd45bb734u, 0x3c6fce9eu, 0xbf7ff8fbu},
    {0xd5cafb2au, 0x3f7e7a17u, 0x3ddf11f4u},
    {0xd5da572eu, 0xbd9ed773u, 0x3f7f3a97u},
    {0xd5e5235du, 0x3f7760f0u, 0xbe83c11au},
    {0xd8dfb085u, 0x3f5585aeu, 0x3f0d3966u},
    {0xd922aa80u, 0x3f587522u, 0x3f08aebfu},
    {0xd9443c0au, 0xbf269965u, 0x3f425f62u},
    {0xd956c49cu, 0xbf7864f6u, 0x3e77bfd8u},
    {0xd9c871dau, 0xbf4e12f9u, 0xbf17e2e7u},
    {0xd9d8e261u, 0x3f647af0u, 0xbee6ef73u},
    {0xda1a3626u, 0xbef85f38u, 0xbf5fdc79u},
    {0xda8c921bu, 0xbefca70bu, 0x3f5ea913u},
    {0xda935f4cu, 0xbf5f0fa8u, 0xbefb3c18u},
    {0xdaf484beu, 0x3f60d313u, 0xbef4ddeau},
    {0xdb258da4u, 0x3f67de0eu, 0x3ed902fau},
    {0xdb5008a3u, 0x3f7847deu, 0x3e7990c2u},
    {0xdb895db8u, 0xbf550402u, 0x3f0dfcb0u},
    {0xdbae7209u, 0x3f7d63edu, 0xbe11d727u},
    {0xdc8248a5u, 0x3f683e58u, 0xbed76591u},
    {0xdcdaa4f7u, 0xbf7108dbu, 0xbeac7dcdu},
    {0xdd173a7du, 0xbc9e65abu, 0xbf7ff3bfu},
    {0xdd937ce2u, 0x3f757e8du, 0x3e912b52u},
    {0xdda7ab87u, 0xbe9b7d3fu, 0xbf73e8cbu},
    {0xddadd689u, 0x3f74fc9eu, 0x3e948f39u},
    {0xdde78921u, 0x3e4a4b3au, 0x3f7af470u},
    {0xddf96a14u, 0xbf321f48u, 0x3f37deefu},
    {0xdf18b878u, 0xbdad60f7u, 0x3f7f14bbu},
    {0xdf208d82u, 0xbf2c7688u, 0x3f3d3068u},
    {0xe094669au, 0xbf6622fau, 0xbee0428du},
    {0xe0c7295du, 0x3df2fc63u, 0xbf7e3119u},
    {0xe115cb11u, 0x3e7cc1e1u, 0x3f78142fu},
    {0xe16d8730u, 0xbf67ef01u, 0x3ed8ba7bu},
    {0xe1703976u, 0x3f677280u, 0x3edacc56u},
    {0xe1dfc847u, 0x3f0094dfu, 0x3f5d5da1u},
    {0xe2e31fd9u, 0xbeed33b2u, 0x3f62de9eu},
    {0xe446cec0u, 0x3f6995bdu, 0xbed183bcu},
    {0xe47a941fu, 0xbef477d6u, 0x3f60eed7u},
    {0xe4933b14u, 0xbf7faeb2u, 0x3d4bf754u},
    {0xe4e5a461u, 0x3e9d4f71u, 0x3f739e04u},
    {0xe50247d7u, 0x3f431ac8u, 0x3f25bdc8u},
    {0xe504cef1u, 0x3f141a50u, 0x3f50cf55u},
    {0xe53cee8fu, 0xbf30df39u, 0x3f3912e4u},
    {0xe56a98a6u, 0x3e8ff2a3u, 0xbf75ac91u},
    {0xe652a0dcu, 0xbf388139u, 0xbf317728u},
    {0xe7051b8du, 0x3e7ccf49u, 0xbf781354u},
    {0xe7a9242bu, 0x3f7fab81u, 0xbd4fee38u},
    {0xe978e912u, 0xbf7f891cu, 0xbd769ca5u},
    {0xe99f1bf1u, 0xbebd20d2u, 0xbf6de4e7u},
    {0xe9b7b0b9u, 0x3ec83dc3u, 0xbf6b9c0bu},
    {0xea3f60ffu, 0x3f79ee5fu, 0xbe5da557u},
    {0xeaa2e13au, 0x3f08fbd7u, 0x3f58445fu},
    {0xebdb1cfcu, 0xbf662290u, 0xbee04440u},
    {0xed734599u, 0x3f5b5135u, 0xbf040b99u},
    {0xedcea82eu, 0xbf40f5e1u, 0xbf283b96u},
    {0xee1ad2beu, 0x3e36ed1eu, 0x3f7be1d5u},
    {0xee1b06c0u, 0xbf49c18du, 0xbf1d93b2u},
    {0xee1cdf42u, 0x3f7c9ed7u, 0xbe25d6b0u},
    {0xee649053u, 0x3edf21a7u, 0xbf666923u},
    {0xee671317u, 0xbf0eca9eu, 0x3f547a2fu},
    {0xf1510edbu, 0xbdf132c2u, 0xbf7e37e8u},
    {0xf1874a79u, 0x3f22b521u, 0xbf45a449u},
    {0xf26fd58eu, 0x3e03539fu, 0xbf7de2ceu},
    {0xf29085efu, 0x3f348b3du, 0xbf357e58u},
    {0xf2a4a047u, 0x3f773683u, 0xbe84fe24u},
    {0xf2cfc61du, 0x3f632b5au, 0x3eec0d38u},
    {0xf3243f06u, 0xbe943a84u, 0xbf750971u},
    {0xf3263d14u, 0xbf7c42ceu, 0x3e2e5fe6u},
    {0xf400c9ecu, 0xbf063923u, 0xbf59fdbbu},
    {0xf403c71cu, 0xbf775799u, 0xbe84072cu},
    {0xf40e98ceu, 0xbf55529au, 0xbf0d8681u},
    {0xf42c68ceu, 0x3f787516u, 0xbe76bc9fu},
    {0xf44fd5d8u, 0xbec2fd5bu, 0x3f6cb54au},
    {0xf5a6a9d0u, 0x3f6754b0u, 0xbedb4a52u},
    {0xf5da4c95u, 0xbe4b0b73u, 0x3f7aeabbu},
    {0xf61a2787u, 0x3f3d7b9au, 0x3f2c23e7u},
    {0xf68bd236u, 0x3f479eeau, 0xbf2045fbu},
    {0xf6d7173fu, 0xbf4286e8u, 0x3f266b3eu},
    {0xf7e9fa6bu, 0x3f5d1774u, 0xbf010d64u},
    {0xf7f7b624u, 0x3edac57du, 0x3f67741eu},
    {0xf7fb4fbfu, 0x3eea0754u, 0xbf63b128u},
    {0xf908cd73u, 0xbe647cf1u, 0x3f798bb5u},
    {0xf970a79du, 0xbf4207c3u, 0x3f26ff69u},
    {0xf97cef4fu, 0xbe03a77cu, 0x3f7de018u},
    {0xf9d1f6d3u, 0x3f7a88eeu, 0xbe527517u},
    {0xfa175df8u, 0x3e5b0933u, 0xbf7a132cu},
    {0xfa38ab34u, 0x3e457e6eu, 0x3f7b3195u},
    {0xfa4b1a27u, 0x3e2cbc24u, 0x3f7c54dau},
    {0xfa5aacdbu, 0xbeda83bbu, 0x3f6783a5u},
    {0xfa817b08u, 0xbe1b493eu, 0xbf7d0a10u},
    {0xfa93d493u, 0xbf406f11u, 0xbf28d5b9u},
    {0xfbcebcddu, 0x3e26a9afu, 0x3f7c9629u},
    {0xfc06dc1bu, 0xbf3d49c0u, 0xbf2c5ab6u},
    {0xfc2e964au, 0x3ef4a5ecu, 0xbf60e24fu},
    {0xfc352f65u, 0xbf7eb89fu, 0x3dcc732au},
    {0xfc5d6b82u, 0xbea0ddcfu, 0x3f730937u},
    {0xfc64841eu, 0xbd2ad888u, 0xbf7fc6f8u},
    {0xfc69ae1eu, 0xbc5de0b5u, 0xbf7ff9feu},
    {0xfc75f2a4u, 0xbf79b10fu, 0xbe61ec6fu},
    {0xfd378aefu, 0x3f7f4b0eu, 0x3d98150fu},
    {0xfd6b2398u, 0x3e2e744fu, 0xbf7c41edu},
    {0xfdb91687u, 0x3f663a5fu, 0x3edfe26du},
    {0xfe82fea4u, 0x3f7d8b5fu, 0xbe0d7da7u},
    {0xff2a2ca7u, 0xbefdc03du, 0xbf5e5914u},
    {0xff58cad9u, 0x3f315ecfu, 0x3f3898a1u},
};

}  // namespace

// Each value goes through seno, cosseno and the joint senoCosseno, which returns its two results
// through references, so that the separate functions and the joint one cannot drift apart on the
// special cases.
TEST(Matematica, SpecialValuesOfSineAndCosine)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Sine and cosine have no limit at infinity, so NaN is the expected result there as for a NaN
    // argument. Both signs are tried because a test on the raw pattern could catch one and let the
    // other through.
    for (const float x : {nan, -nan, inf, -inf}) {
        float s, c;
        portatil::senoCosseno(x, s, c);
        EXPECT_TRUE(std::isnan(portatil::seno(x)) && std::isnan(portatil::cosseno(x)));
        EXPECT_TRUE(std::isnan(s) && std::isnan(c));
    }
    // The sine of a zero keeps the zero's sign, so -0.0f must give -0.0f. The comparison has to be
    // by pattern here, because == would also accept 0.0f. The cosine is exactly 1 for both.
    for (const float zero : {0.0f, -0.0f}) {
        float s, c;
        portatil::senoCosseno(zero, s, c);
        EXPECT_TRUE(mesmoFloat(portatil::seno(zero), zero));
        EXPECT_TRUE(mesmoFloat(s, zero));
        EXPECT_TRUE(mesmoFloat(portatil::cosseno(zero), 1.0f));
        EXPECT_TRUE(mesmoFloat(c, 1.0f));
    }
    // The smallest subnormal, the largest float, and a float near a multiple of pi/2.
    EXPECT_TRUE(mesmoFloat(portatil::seno(deBits(1)), deBits(1)));
    // For so small an argument the cubic term of the sine is far below the last bit, so the result
    // is the argument itself. Flushing subnormals to zero anywhere on the way would show up here
    // as a zero.
    EXPECT_TRUE(mesmoFloat(portatil::seno(-deBits(1)), -deBits(1)));
    // The cosine falls short of 1 by about 2^-299, far less than half a float step, so it rounds
    // to exactly 1.
    EXPECT_TRUE(mesmoFloat(portatil::cosseno(deBits(1)), 1.0f));
}

TEST(Matematica, HardCasesTakeTheSlowPathAndRoundCorrectly)
{
    // Each row is used twice: first to see that the fast path gives up, then to see that the
    // public functions still return the table's results.
    for (const Dificil &d : dificeis) {
        const float x = deBits(d.x);
        float f;
        // The boolean selects one of the two functions, and the return value says whether the fast
        // path could decide. One refusal is enough for a row to count as hard, so the check fails
        // only when both calls succeed. The value left in f is not read. A change that makes the
        // fast path more precise can break this check while the results below stay right; the row
        // is then no longer hard.
        EXPECT_FALSE(portatil::detalhe::senoOuCossenoRapido(x, false, f)
                     && portatil::detalhe::senoOuCossenoRapido(x, true, f))
            << std::hexfloat << x;
        float s, c;
        portatil::senoCosseno(x, s, c);
        // Printing in hexadecimal shows the exact argument, so a failing row can be found again
        // without decimal rounding.
        EXPECT_TRUE(mesmoFloat(portatil::seno(x), deBits(d.seno))) << std::hexfloat << x;
        EXPECT_TRUE(mesmoFloat(portatil::cosseno(x), deBits(d.cosseno))) << std::hexfloat << x;
        // The joint function is compared with the table and not with seno and cosseno, so an error
        // common to both ways is caught too.
        EXPECT_TRUE(mesmoFloat(s, deBits(d.seno))) << std::hexfloat << x;
        EXPECT_TRUE(mesmoFloat(c, deBits(d.cosseno))) << std::hexfloat << x;
    }
}

// The expected values are set by the signs of the arguments as much as by their sizes, so each row
// is checked by pattern, with NaN matching any NaN.
TEST(Matematica, SpecialCasesOfTheArcTangent)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The smallest positive subnormal, 2^-149, used to reach the bottom of the float range.
    const float sub = deBits(1);
    // The fields follow the argument order of the function, y before x.
    struct Caso {
        float y, x, esperado;
    };
    // The sign of a zero x picks the side: (0, 0) gives 0 but (0, -0) gives pi, and a negative
    // zero y turns the sign of the result. Two infinities count as equal in size, hence the odd
    // multiples of pi/4. With sub over 1 the angle is sub itself, but sub over 4 is 2^-151, under
    // half of the smallest subnormal, and rounds to 0. With x at -1 the same sub is lost in pi. A
    // NaN wins even over an infinity.
    const Caso casos[] = {
        {0.0f, 0.0f, 0.0f},        {-0.0f, 0.0f, -0.0f},      {0.0f, -0.0f, piF},
        {-0.0f, -0.0f, -piF},      {0.0f, 3.0f, 0.0f},        {-0.0f, 3.0f, -0.0f},
        {0.0f, -3.0f, piF},        {-0.0f, -3.0f, -piF},      {2.0f, 0.0f, meioPiF},
        {2.0f, -0.0f, meioPiF},    {-2.0f, 0.0f, -meioPiF},   {-2.0f, -0.0f, -meioPiF},
        {inf, inf, quartoPiF},     {-inf, inf, -quartoPiF},   {inf, -inf, tresQuartosPiF},
        {-inf, -inf, -tresQuartosPiF}, {inf, 5.0f, meioPiF},  {-inf, -5.0f, -meioPiF},
        {5.0f, inf, 0.0f},         {-5.0f, inf, -0.0f},       {5.0f, -inf, piF},
        {-5.0f, -inf, -piF},       {1.0f, 1.0f, quartoPiF},   {-1.0f, -1.0f, -tresQuartosPiF},
        {sub, 1.0f, sub},          {-sub, 1.0f, -sub},        {sub, -1.0f, piF},
        {sub, sub, quartoPiF},     {1.0f, sub, meioPiF},      {sub, 4.0f, 0.0f},
        {nan, 1.0f, nan},          {1.0f, nan, nan},          {nan, nan, nan},
        {inf, nan, nan},
    };
    for (const Caso &c : casos)
        EXPECT_TRUE(mesmoFloat(portatil::arcoTangente2(c.y, c.x), c.esperado))
            << std::hexfloat << c.y << ", " << c.x;
}

#ifdef ZENTOKA_MPFR

namespace {

// Makes MPFR round as a float does. The arguments go into a and b and the result into r, and these
// are reused from call to call, so one object serves one calculation at a time. The object owns
// the three numbers and clears them at its end; copying it would clear the same memory twice, so
// the tests reach it by reference.
struct Mpfr {
    mpfr_t a, b, r;
    Mpfr()
    {
        // MPFR keeps its significand between 1/2 and 1, so its exponents are one higher than the
        // usual ones: 2^-149, the smallest subnormal, is 1/2 times 2^-148, and the largest float
        // lies just under 2^128. These limits belong to the library's state and not to this
        // object, and the destructor does not put the old ones back.
        mpfr_set_emin(-148);
        mpfr_set_emax(128);
        // The 24 bits are a float's precision with its implicit leading bit. The list of arguments
        // is variadic and ends at a null pointer, which needs the cast so that it is passed with a
        // pointer's type and size; the clearing call follows the same rule.
        mpfr_inits2(24, a, b, r, static_cast<mpfr_ptr>(nullptr));
    }
    ~Mpfr() { mpfr_clears(a, b, r, static_cast<mpfr_ptr>(nullptr)); }
    // Takes the result in r together with t, the value returned by the operation that filled r,
    // which tells on which side of the exact value r was rounded.
    float fim(int t)
    {
        // A subnormal float has fewer than 24 bits, so r must be rounded again, and doing that
        // blindly can go wrong. Take an exact value a hair above 2.5 steps of 2^-149: at 24 bits
        // it becomes 2.5, and a second rounding to even would give 2 instead of 3. With t the call
        // knows that 2.5 was already rounded down. It needs the same rounding mode as the
        // operation before it.
        mpfr_subnormalize(r, t, MPFR_RNDN);
        // By now r fits a float, so this conversion rounds nothing.
        return mpfr_get_flt(r, MPFR_RNDN);
    }
    float seno(float x)
    {
        // Exact, since a has as many bits as a float; the only rounding is that of the sine. The
        // same holds for the other two functions.
        mpfr_set_flt(a, x, MPFR_RNDN);
        // The sine is computed into r before fim starts, because its return value is fim's
        // argument; fim then reads r.
        return fim(mpfr_sin(r, a, MPFR_RNDN));
    }
    float cosseno(float x)
    {
        mpfr_set_flt(a, x, MPFR_RNDN);
        return fim(mpfr_cos(r, a, MPFR_RNDN));
    }
    float arco(float y, float x)
    {
        mpfr_set_flt(a, y, MPFR_RNDN);
        mpfr_set_flt(b, x, MPFR_RNDN);
        // The order is y, then x, as in the function under test; swapping them would give the
        // angle from the other axis.
        return fim(mpfr_atan2(r, a, b, MPFR_RNDN));
    }
};

}  // namespace

// Every 65521st float (a prime step, so every exponent and many mantissas), the hard cases
// and the floats next to them, against MPFR.
TEST(Matematica, SineAndCosineAgreeWithMpfr)
{
    // Built before any comparison, since its constructor sets the exponent range on which the
    // reference results depend.
    Mpfr m;
    int erradas = 0;
    const auto conferir = [&](std::uint32_t b) {
        const float x = deBits(b);
        float s, c;
        portatil::senoCosseno(x, s, c);
        // The reference is computed once for each function and then used for both the separate and
        // the joint result.
        const float rs = m.seno(x), rc = m.cosseno(x);
        const bool certo = mesmoFloat(portatil::seno(x), rs) && mesmoFloat(portatil::cosseno(x), rc)
                           && mesmoFloat(s, rs) && mesmoFloat(c, rc);
        // Each wrong argument is counted, but only the first ten are printed, so a broad error
        // does not flood the output. The increment is skipped when the result is right.
        if (!certo && ++erradas <= 10)
            ADD_FAILURE() << std::hexfloat << x;
    };
    // The counter has 64 bits because a 32-bit one would wrap and never reach 2^32. The step gives
    // 65552 patterns, about 128 for each exponent, and being 15 short of 2^16 it changes the low
    // bits as it goes. NaN patterns are among them and must give NaN on both sides.
    for (std::uint64_t b = 0; b < (std::uint64_t(1) << 32); b += 65521)
        conferir(static_cast<std::uint32_t>(b));
    // Five patterns for each row, from two below to two above, where the fast path may well decide
    // on its own; this tests the border between the two paths.
    for (const Dificil &d : dificeis)
        for (std::uint32_t v = d.x - 2; v != d.x + 3; ++v)
            conferir(v);
    // Errors past the tenth are not printed one by one and show only in this count.
    EXPECT_EQ(erradas, 0);
}

// A dense table of pairs: 2^10 values of y by 2^10 of x over every exponent, sign and the
// specials, and pairs of nearly equal arguments around the diagonal.
TEST(Matematica, ArcTangentAgreesWithMpfr)
{
    Mpfr m;
    int erradas = 0;
    const auto conferir = [&](float y, float x) {
        if (!mesmoFloat(portatil::arcoTangente2(y, x), m.arco(y, x)) && ++erradas <= 10)
            ADD_FAILURE() << std::hexfloat << y << ", " << x;
    };
    // The factor is 2^22 + 15. As an exponent spans 2^23 patterns, each pair of sign and exponent
    // gets two values, and the 15 varies the low bits. The largest product, 1023 * 4194319 =
    // 4290788337, still fits 32 bits, so no value wraps. Adding 77 keeps x from having the pattern
    // of y when i equals j.
    for (std::uint32_t i = 0; i < 1024; ++i)
        for (std::uint32_t j = 0; j < 1024; ++j)
            conferir(deBits(i * 4194319u), deBits(j * 4194319u + 77u));
    // The last pattern is 0x3f800000 + 7399963, less than 2^23 above 1.0, so x stays from 1 to
    // just under 2.
    for (std::uint32_t i = 0; i < 200000; ++i) {
        const float x = deBits(0x3f800000u + i * 37u);
        // y lies from three floats below x to three above, so the angle is close to pi/4, and is
        // its exact case when i % 7 is 3.
        conferir(deBits(bits(x) + (i % 7) - 3), x);
        // Here the second argument is negative and within two floats of the first in size, which
        // puts the angle near 3 pi/4.
        conferir(x, -deBits(bits(x) + (i % 5) - 2));
    }
    EXPECT_EQ(erradas, 0);
}

#endif
