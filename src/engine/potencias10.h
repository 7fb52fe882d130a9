// Generated: for every p from -300 to 345, the 128 leading bits T of 10^p (rounded down),
// the power of two b with 10^p = (T + r) * 2^b, 0 <= r < 1, and 2^127 / T rounded.
#pragma once
#include <cstdint>

namespace kiru::potencias10 {

// One power of ten held as a 128-bit integer times a power of two, so that scaling by it takes an
// integer multiplication and a shift, with no rounding on the way. T fills its 128 bits: the top
// bit is set in each row, so 2^127 <= T < 2^128 and the size of a product is known beforehand to
// within one bit. Rows are filled by position, and alto and baixo swapped would still compile,
// both being uint64_t, so the field order must stay that of the columns. For 10^3: T = 1000 *
// 2^118, binario is -118, inverso is 512 / 1000 = 0.512.
struct Potencia {
    // Bit 63 is set in each row, since T is shifted left until it fills 128 bits; code that
    // multiplies by it may count on that and needs no search for the leading bit. For 10^3, 1000
    // is 0x3e8, ten bits long, and moved up by 54 it becomes 0xfa00000000000000. Used alone,
    // without baixo, it falls short of the power by less than one part in 2^63, which is enough
    // for an estimate but not for deciding on which side of a rounding boundary a value lies.
    uint64_t alto;  // T = alto * 2^64 + baixo
    // Zero from 1E0 to 1E27, where the odd part of the power, 5^p, fits in 64 bits and alto holds
    // it whole. 5^28 needs 66 bits, so the row of 1E28 is the first upwards with something here:
    // 0x4000000000000000, the last bit of 5^28. In the negative rows the expansion never ends and
    // these are merely its next 64 bits. In a product m * T with a 64-bit m, the upper half of m *
    // baixo has to be added to m * alto, carry included, or the result comes out too small.
    uint64_t baixo;
    // Equal to floor(p * log2(10)) - 127, the 127 being there because T has its leading bit at
    // position 127. From one row to the next it grows by 3 when T * 10 / 8 still fits in 128 bits,
    // else by 4: from 1E2 to 1E3 it goes from -121 to -118, but from 1E3 to 1E4 to -114, as
    // 0xfa... * 1.25 would overflow. It runs from -1124 to 1019. Below 1E-285 it is under -1074,
    // where 2^b alone is no longer a double, so there it must be joined to T's own exponent before
    // any floating-point scaling.
    int binario;     // b
    // The way back from a scaled value: 10^-p = inverso * 2^-(b + 127), apart from rounding. For
    // 1E1 that is 0.8 * 2^-3 = 0.1. As T is at least 2^127 it lies above 0.5 and reaches 1 just
    // for 1E0. It is one rounded double, so a product with it is rounded twice and may miss the
    // nearest double. It also comes from the truncated T, not from the power itself, so its last
    // bit may differ from kDecimal's: the row of 1E-23 ends in af7, while 10^23 there ends in af6.
    double inverso;  // 2^127 / T
};

// The exponent of the first row of kTabela, and so the offset of its index: 10^p is at kTabela[p -
// kMenor], which puts 1E0 at 300 and 1E-1 at 299. It has to change together with the rows; altered
// alone, each lookup would give a neighbouring power and the compiler would not object. Bringing a
// value of decimal exponent e to a 15-digit integer takes 10^(14 - e), so the largest doubles,
// with e = 308, need 10^-294, six rows above this end.
inline constexpr int kMenor = -300;
// The exponent of the last row, at index 345 + 300 = 645, so the table has 646 rows. The array
// takes its length from its initialiser and not from this constant, so rows added or removed at
// the end call for a change here too. Small values are the ones that need large powers: with
// 10^(14 - e) a value near 1E-308 takes 10^322, and even the smallest subnormal, about 4.9E-324,
// takes 10^338. An index beyond this end reads outside the array, as nothing in the table checks
// it.
inline constexpr int kMaior = 345;

// Indexed by p - kMenor, in rising order without gaps. Rows 1E0 to 1E55 are exact (r = 0), since
// 5^55 still fits in 128 bits; in the others T is cut off, so m * T is below the true product by
// less than m units of 2^b. That one-sided error hides exact results: for 1E-1, T = (2^131 - 8) /
// 10, so 10 * T falls 8 short of 2^131 and ten tenths look slightly less than 1. A value that
// close to a boundary therefore cannot be settled from such a row. Rounding an entry up would
// break this bound.
inline constexpr Potencia kTabela[] = {
    {0xab70fe17c79ac6caull, 0x6dbd630a48aaf406ull, -1124, 0x1.7e43c8800759cp-1},  // 1E-300
    {0xd64d3d9db981787dull, 0x092cbbccdad5b108ull, -1121, 0x1.31cfd3999f7b0p-1},  // 1E-299
    {0x85f0468293f0eb4eull, 0x25bbf56008c58ea5ull, -1117, 0x1.e94c85c298c4cp-1},  // 1E-298
    {0xa76c582338ed2621ull, 0xaf2af2b80af6f24eull, -1114, 0x1.87706b0213d0ap-1},  // 1E-297
    {0xd1476e2c07286faaull, 0x1af5af660db4aee1ull, -1111, 0x1.3926bc01a973bp-1},  // 1E-296
    {0x82cca4db847945caull, 0x50d98d9fc890ed4dull, -1107, 0x1.f50ac6690f1f8p-1},  // 1E-295
    {0xa37fce126597973cull, 0xe50ff107bab528a0ull, -1104, 0x1.90d56b873f4c7p-1},  // 1E-294
    {0xcc5fc196fefd7d0cull, 0x1e53ed49a96272c8ull, -1101, 0x1.40aabc6c32a38p-1},  // 1E-293
    {0xff77b1fcbebcdc4full, 0x25e8e89c13bb0f7aull, -1098, 0x1.008896bcf54fap-1},  // 1E-292
    {0x9faacf3df73609b1ull, 0x77b191618c54e9acull, -1094, 0x1.9a742461887f6p-1},  // 1E-291
    {0xc795830d75038c1dull, 0xd59df5b9ef6a2417ull, -1091, 0x1.485ce9e7a065fp-1},  // 1E-290
    {0xf97ae3d0d2446f25ull, 0x4b0573286b44ad1dull, -1088, 0x1.06b0bb1fb384cp-1},  // 1E-289
    {0x9becce62836ac577ull, 0x4ee367f9430aec32ull, -1084, 0x1.a44df832b8d46p-1},  // 1E-288
    {0xc2e801fb244576d5ull, 0x229c41f793cda73full, -1081, 0x1.503e602893dd2p-1},  // 1E-287
    {0xf3a20279ed56d48aull, 0x6b43527578c1110full, -1078, 0x1.0cfeb353a97dbp-1},  // 1E-286
    {0x9845418c345644d6ull, 0x830a13896b78aaa9ull, -1074, 0x1.ae64521f7595ep-1},  // 1E-285
    {0xbe5691ef416bd60cull, 0x23cc986bc656d553ull, -1071, 0x1.585041b2c477fp-1},  // 1E-284
    {0xedec366b11c6cb8full, 0x2cbfbe86b7ec8aa8ull, -1068, 0x1.137367c236c65p-1},  // 1E-283
    {0x94b3a202eb1c3f39ull, 0x7bf7d71432f3d6a9ull, -1064, 0x1.b8b8a6038ad6fp-1},  // 1E-282
    {0xb9e08a83a5e34f07ull, 0xdaf5ccd93fb0cc53ull, -1061, 0x1.6093b802d578cp-1},  // 1E-281
    {0xe858ad248f5c22c9ull, 0xd1b3400f8f9cff68ull, -1058, 0x1.1a0fc668aac70p-1},  // 1E-280
    {0x91376c36d99995beull, 0x23100809b9c21fa1ull, -1054, 0x1.c34c70a777a4dp-1},  // 1E-279
    {0xb58547448ffffb2dull, 0xabd40a0c2832a78aull, -1051, 0x1.6909f3b92c83dp-1},  // 1E-278
    {0xe2e69915b3fff9f9ull, 0x16c90c8f323f516cull, -1048, 0x1.20d4c2fa8a031p-1},  // 1E-277
    {0x8dd01fad907ffc3bull, 0xae3da7d97f6792e3ull, -1044, 0x1.ce2137f743382p-1},  // 1E-276
    {0xb1442798f49ffb4aull, 0x99cd11cfdf41779cull, -1041, 0x1.71b42cc5cf601p-1},  // 1E-275
    {0xdd95317f31c7fa1dull, 0x40405643d711d583ull, -1038, 0x1.27c35704a5e67p-1},  // 1E-274
    {0x8a7d3eef7f1cfc52ull, 0x482835ea666b2572ull, -1034, 0x1.d9388b3aa30a5p-1},  // 1E-273
    {0xad1c8eab5ee43b66ull, 0xda3243650005eecfull, -1031, 0x1.7a93a2954f3b8p-1},  // 1E-272
    {0xd863b256369d4a40ull, 0x90bed43e40076a82ull, -1028, 0x1.2edc82110c2f9p-1},  // 1E-271
    {0x873e4f75e2224e68ull, 0x5a7744a6e804a291ull, -1024, 0x1.e494034e79e5cp-1},  // 1E-270
    {0xa90de3535aaae202ull, 0x711515d0a205cb36ull, -1021, 0x1.83a99c3ec7eb0p-1},  // 1E-269
    {0xd3515c2831559a83ull, 0x0d5a5b44ca873e03ull, -1018, 0x1.362149cbd3226p-1},  // 1E-268
    {0x8412d9991ed58091ull, 0xe858790afe9486c2ull, -1014, 0x1.f03542dfb8370p-1},  // 1E-267
    {0xa5178fff668ae0b6ull, 0x626e974dbe39a872ull, -1011, 0x1.8cf768b2f9c5ap-1},  // 1E-266
    {0xce5d73ff402d98e3ull, 0xfb0a3d212dc8128full, -1008, 0x1.3d92ba28c7d15p-1},  // 1E-265
    {0x80fa687f881c7f8eull, 0x7ce66634bc9d0b99ull, -1004, 0x1.fc1df6a7a61bbp-1},  // 1E-264
    {0xa139029f6a239f72ull, 0x1c1fffc1ebc44e80ull, -1001, 0x1.967e5eec84e2fp-1},  // 1E-263
    {0xc987434744ac874eull, 0xa327ffb266b56220ull, -998, 0x1.4531e58a03e8cp-1},  // 1E-262
    {0xfbe9141915d7a922ull, 0x4bf1ff9f0062baa8ull, -995, 0x1.0427ead4cfed6p-1},  // 1E-261
    {0x9d71ac8fada6c9b5ull, 0x6f773fc3603db4a9ull, -991, 0x1.a03fde214caf1p-1},  // 1E-260
    {0xc4ce17b399107c22ull, 0xcb550fb4384d21d3ull, -988, 0x1.4cffe4e7708c0p-1},  // 1E-259
    {0xf6019da07f549b2bull, 0x7e2a53a146606a48ull, -985, 0x1.0a6650b926d67p-1},  // 1E-258
    {0x99c102844f94e0fbull, 0x2eda7444cbfc426dull, -981, 0x1.aa3d4df50af0bp-1},  // 1E-257
    {0xc0314325637a1939ull, 0xfa911155fefb5308ull, -978, 0x1.54fdd7f73bf3cp-1},  // 1E-256
    {0xf03d93eebc589f88ull, 0x793555ab7eba27caull, -975, 0x1.10cb132c2ff63p-1},  // 1E-255
    {0x96267c7535b763b5ull, 0x4bc1558b2f3458deull, -971, 0x1.b4781ead1989ep-1},  // 1E-254
    {0xbbb01b9283253ca2ull, 0x9eb1aaedfb016f16ull, -968, 0x1.5d2ce55747a18p-1},  // 1E-253
    {0xea9c227723ee8bcbull, 0x465e15a979c1cadcull, -965, 0x1.17571ddf6c814p-1},  // 1E-252
    {0x92a1958a7675175full, 0x0bfacd89ec191ec9ull, -961, 0x1.bef1c9657a686p-1},  // 1E-251
    {0xb749faed14125d36ull, 0xcef980ec671f667bull, -958, 0x1.658e3ab795204p-1},  // 1E-250
    {0xe51c79a85916f484ull, 0x82b7e12780e7401aull, -955, 0x1.1e0b622c774d0p-1},  // 1E-249
    {0x8f31cc0937ae58d2ull, 0xd1b2ecb8b0908810ull, -951, 0x1.c9abd04725481p-1},  // 1E-248
    {0xb2fe3f0b8599ef07ull, 0x861fa7e6dcb4aa15ull, -948, 0x1.6e230d05b76cdp-1},  // 1E-247
    {0xdfbdcece67006ac9ull, 0x67a791e093e1d49aull, -945, 0x1.24e8d737c5f0bp-1},  // 1E-246
    {0x8bd6a141006042bdull, 0xe0c8bb2c5c6d24e0ull, -941, 0x1.d4a7bebfa31abp-1},  // 1E-245
    {0xaecc49914078536dull, 0x58fae9f773886e18ull, -938, 0x1.76ec98994f489p-1},  // 1E-244
    {0xda7f5bf590966848ull, 0xaf39a475506a899eull, -935, 0x1.2bf07a143f6d4p-1},  // 1E-243
    {0x888f99797a5e012dull, 0x6d8406c952429603ull, -931, 0x1.dfe729b9ff153p-1},  // 1E-242
    {0xaab37fd7d8f58178ull, 0xc8e5087ba6d33b83ull, -928, 0x1.7fec216198ddcp-1},  // 1E-241
    {0xd5605fcdcf32e1d6ull, 0xfb1e4a9a90880a64ull, -925, 0x1.33234de7ad7e3p-1},  // 1E-240
    {0x855c3be0a17fcd26ull, 0x5cf2eea09a55067full, -921, 0x1.eb6bafd91596bp-1},  // 1E-239
    {0xa6b34ad8c9dfc06full, 0xf42faa48c0ea481eull, -918, 0x1.8922f31411456p-1},  // 1E-238
    {0xd0601d8efc57b08bull, 0xf13b94daf124da26ull, -915, 0x1.3a825c100dd11p-1},  // 1E-237
    {0x823c12795db6ce57ull, 0x76c53d08d6b70858ull, -911, 0x1.f736f9b3494e9p-1},  // 1E-236
    {0xa2cb1717b52481edull, 0x54768c4b0c64ca6eull, -908, 0x1.9292615c3aa54p-1},  // 1E-235
    {0xcb7ddcdda26da268ull, 0xa9942f5dcf7dfd09ull, -905, 0x1.420eb449c8843p-1},  // 1E-234
    {0xfe5d54150b090b02ull, 0xd3f93b35435d7c4cull, -902, 0x1.01a55d07d39cfp-1},  // 1E-233
    {0x9efa548d26e5a6e1ull, 0xc47bc5014a1a6dafull, -898, 0x1.9c3bc80c85c7fp-1},  // 1E-232
    {0xc6b8e9b0709f109aull, 0x359ab6419ca1091bull, -895, 0x1.49c96cd6d16ccp-1},  // 1E-231
    {0xf867241c8cc6d4c0ull, 0xc30163d203c94b62ull, -892, 0x1.07d457124123dp-1},  // 1E-230
    {0x9b407691d7fc44f8ull, 0x79e0de63425dcf1dull, -888, 0x1.a6208b5068394p-1},  // 1E-229
    {0xc21094364dfb5636ull, 0x985915fc12f542e4ull, -885, 0x1.51b3a2a6b9c76p-1},  // 1E-228
    {0xf294b943e17a2bc4ull, 0x3e6f5b7b17b2939dull, -882, 0x1.0e294eebc7d2cp-1},  // 1E-227
    {0x979cf3ca6cec5b5aull, 0xa705992ceecf9c42ull, -878, 0x1.b04217dfa61dfp-1},  // 1E-226
    {0xbd8430bd08277231ull, 0x50c6ff782a838353ull, -875, 0x1.59ce797fb817fp-1},  // 1E-225
    {0xece53cec4a314ebdull, 0xa4f8bf5635246428ull, -872, 0x1.14a52dffc6799p-1},  // 1E-224
    {0x940f4613ae5ed136ull, 0x871b7795e136be99ull, -868, 0x1.baa1e332d728fp-1},  // 1E-223
    {0xb913179899f68584ull, 0x28e2557b59846e3full, -865, 0x1.621b1c28ac20cp-1},  // 1E-222
    {0xe757dd7ec07426e5ull, 0x331aeada2fe589cfull, -862, 0x1.1b48e353bce70p-1},  // 1E-221
    {0x9096ea6f3848984full, 0x3ff0d2c85def7621ull, -858, 0x1.c5416bb92e3e6p-1},  // 1E-220
    {0xb4bca50b065abe63ull, 0x0fed077a756b53a9ull, -855, 0x1.6a9abc9424febp-1},  // 1E-219
    {0xe1ebce4dc7f16dfbull, 0xd3e8495912c62894ull, -852, 0x1.221563a9b7323p-1},  // 1E-218
    {0x8d3360f09cf6e4bdull, 0x64712dd7abbbd95cull, -848, 0x1.d022390f8b837p-1},  // 1E-217
    {0xb080392cc4349decull, 0xbd8d794d96aacfb3ull, -845, 0x1.734e940c6f9c6p-1},  // 1E-216
    {0xdca04777f541c567ull, 0xecf0d7a0fc5583a0ull, -842, 0x1.290ba9a38c7d1p-1},  // 1E-215
    {0x89e42caaf9491b60ull, 0xf41686c49db57244ull, -838, 0x1.db45dc38e0c82p-1},  // 1E-214
    {0xac5d37d5b79b6239ull, 0x311c2875c522ced5ull, -835, 0x1.7c37e360b3d35p-1},  // 1E-213
    {0xd77485cb25823ac7ull, 0x7d633293366b828bull, -832, 0x1.302cb5e6f642ap-1},  // 1E-212
    {0x86a8d39ef77164bcull, 0xae5dff9c02033197ull, -828, 0x1.e6adefd7f06aap-1},  // 1E-211
    {0xa8530886b54dbdebull, 0xd9f57f830283fdfcull, -825, 0x1.8557f31326bbbp-1},  // 1E-210
    {0xd267caa862a12d66ull, 0xd072df63c324fd7bull, -822, 0x1.37798f4285630p-1},  // 1E-209
    {0x8380dea93da4bc60ull, 0x4247cb9e59f71e6dull, -818, 0x1.f25c186a6f04cp-1},  // 1E-208
    {0xa46116538d0deb78ull, 0x52d9be85f074e608ull, -815, 0x1.8eb0138858d0ap-1},  // 1E-207
    {0xcd795be870516656ull, 0x67902e276c921f8bull, -812, 0x1.3ef342d37a408p-1},  // 1E-206
    {0x806bd9714632dff6ull, 0x00ba1cd8a3db53b6ull, -808, 0x1.fe52048590673p-1},  // 1E-205
    {0xa086cfcd97bf97f3ull, 0x80e8a40eccd228a4ull, -805, 0x1.98419d37a6b8fp-1},  // 1E-204
    {0xc8a883c0fdaf7df0ull, 0x6122cd128006b2cdull, -802, 0x1.469ae42c8560cp-1},  // 1E-203
    {0xfad2a4b13d1b5d6cull, 0x796b805720085f81ull, -799, 0x1.0548b68a044d6p-1},  // 1E-202
    {0x9cc3a6eec6311a63ull, 0xcbe3303674053bb0ull, -795, 0x1.a20df0dcd3af1p-1},  // 1E-201
    {0xc3f490aa77bd60fcull, 0xbedbfc4411068a9cull, -792, 0x1.4e718d7d7625ap-1},  // 1E-200
    {0xf4f1b4d515acb93bull, 0xee92fb5515482d44ull, -789, 0x1.0b8e0acac4eafp-1},  // 1E-199
    {0x991711052d8bf3c5ull, 0x751bdd152d4d1c4aull, -785, 0x1.ac1677aad4ab1p-1},  // 1E-198
    {0xbf5cd54678eef0b6ull, 0xd262d45a78a0635dull, -782, 0x1.56785fbbdd55ap-1},  // 1E-197
    {0xef340a98172aace4ull, 0x86fb897116c87c34ull, -779, 0x1.11f9e62fe4448p-1},  // 1E-196
    {0x9580869f0e7aac0eull, 0xd45d35e6ae3d4da0ull, -775, 0x1.b65ca37fd3a0dp-1},  // 1E-195
    {0xbae0a846d2195712ull, 0x8974836059cca109ull, -772, 0x1.5eb082cca94d7p-1},  // 1E-194
    {0xe998d258869facd7ull, 0x2bd1a438703fc94bull, -769, 0x1.188d357087713p-1},  // 1E-193
    {0x91ff83775423cc06ull, 0x7b6306a34627ddcfull, -765, 0x1.c0e1ef1a724ebp-1},  // 1E-192
    {0xb67f6455292cbf08ull, 0x1a3bc84c17b1d542ull, -762, 0x1.671b25aec1d89p-1},  // 1E-191
    {0xe41f3d6a7377eecaull, 0x20caba5f1d9e4a93ull, -759, 0x1.1f48eaf234ad4p-1},  // 1E-190
    {0x8e938662882af53eull, 0x547eb47b7282ee9cull, -755, 0x1.cba7de5054486p-1},  // 1E-189
    {0xb23867fb2a35b28dull, 0xe99e619a4f23aa43ull, -752, 0x1.6fb97ea6a9d38p-1},  // 1E-188
    {0xdec681f9f4c31f31ull, 0x6405fa00e2ec94d4ull, -749, 0x1.262dfeebbb0f9p-1},  // 1E-187
    {0x8b3c113c38f9f37eull, 0xde83bc408dd3dd04ull, -745, 0x1.d6affe45f818fp-1},  // 1E-186
    {0xae0b158b4738705eull, 0x9624ab50b148d445ull, -742, 0x1.788ccb6b2ce0cp-1},  // 1E-185
    {0xd98ddaee19068c76ull, 0x3badd624dd9b0957ull, -739, 0x1.2d3d6f88f0b3dp-1},  // 1E-184
    {0x87f8a8d4cfa417c9ull, 0xe54ca5d70a80e5d6ull, -735, 0x1.e1fbe5a7e7861p-1},  // 1E-183
    {0xa9f6d30a038d1dbcull, 0x5e9fcf4ccd211f4cull, -732, 0x1.819651531f9e8p-1},  // 1E-182
    {0xd47487cc8470652bull, 0x7647c3200069671full, -729, 0x1.3478410f4c7ecp-1},  // 1E-181
    {0x84c8d4dfd2c63f3bull, 0x29ecd9f40041e073ull, -725, 0x1.ed8d34e547314p-1},  // 1E-180
    {0xa5fb0a17c777cf09ull, 0xf468107100525890ull, -722, 0x1.8ad75d8438f43p-1},  // 1E-179
    {0xcf79cc9db955c2ccull, 0x7182148d4066eeb4ull, -719, 0x1.3bdf7e0360c36p-1},  // 1E-178
    {0x81ac1fe293d599bfull, 0xc6f14cd848405530ull, -715, 0x1.f965966bce056p-1},  // 1E-177
    {0xa21727db38cb002full, 0xb8ada00e5a506a7cull, -712, 0x1.945145230b378p-1},  // 1E-176
    {0xca9cf1d206fdc03bull, 0xa6d90811f0e4851cull, -709, 0x1.4374374f3c2c6p-1},  // 1E-175
    {0xfd442e4688bd304aull, 0x908f4a166d1da663ull, -706, 0x1.02c35f729689fp-1},  // 1E-174
    {0x9e4a9cec15763e2eull, 0x9a598e4e043287feull, -702, 0x1.9e056584240fep-1},  // 1E-173
    {0xc5dd44271ad3cdbaull, 0x40eff1e1853f29fdull, -699, 0x1.4b378469b6732p-1},  // 1E-172
    {0xf7549530e188c128ull, 0xd12bee59e68ef47cull, -696, 0x1.08f936baf85c1p-1},  // 1E-171
    {0x9a94dd3e8cf578b9ull, 0x82bb74f8301958ceull, -692, 0x1.a7f5245e5a2cfp-1},  // 1E-170
    {0xc13a148e3032d6e7ull, 0xe36a52363c1faf01ull, -689, 0x1.532a837eae8a5p-1},  // 1E-169
    {0xf18899b1bc3f8ca1ull, 0xdc44e6c3cb279ac1ull, -686, 0x1.0f5535fef2084p-1},  // 1E-168
    {0x96f5600f15a7b7e5ull, 0x29ab103a5ef8c0b9ull, -682, 0x1.b221effe500d4p-1},  // 1E-167
    {0xbcb2b812db11a5deull, 0x7415d448f6b6f0e7ull, -679, 0x1.5b4e5998400a9p-1},  // 1E-166
    {0xebdf661791d60f56ull, 0x111b495b3464ad21ull, -676, 0x1.15d847ad00087p-1},  // 1E-165
    {0x936b9fcebb25c995ull, 0xcab10dd900beec34ull, -672, 0x1.bc8d3f7b3340cp-1},  // 1E-164
    {0xb84687c269ef3bfbull, 0x3d5d514f40eea742ull, -669, 0x1.63a432c8f5cd6p-1},  // 1E-163
    {0xe65829b3046b0afaull, 0x0cb4a5a3112a5112ull, -666, 0x1.1c835bd3f7d78p-1},  // 1E-162
    {0x8ff71a0fe2c2e6dcull, 0x47f0e785eaba72abull, -662, 0x1.c73892ecbfbf4p-1},  // 1E-161
    {0xb3f4e093db73a093ull, 0x59ed216765690f56ull, -659, 0x1.6c2d4256ffcc3p-1},  // 1E-160
    {0xe0f218b8d25088b8ull, 0x306869c13ec3532cull, -656, 0x1.2357684599702p-1},  // 1E-159
    {0x8c974f7383725573ull, 0x1e414218c73a13fbull, -652, 0x1.d22573a28f19dp-1},  // 1E-158
    {0xafbd2350644eeacfull, 0xe5d1929ef90898faull, -649, 0x1.74eac2e8727b1p-1},  // 1E-157
    {0xdbac6c247d62a583ull, 0xdf45f746b74abf39ull, -646, 0x1.2a5568b9f52f4p-1},  // 1E-156
    {0x894bc396ce5da772ull, 0x6b8bba8c328eb783ull, -642, 0x1.dd55745cbb7edp-1},  // 1E-155
    {0xab9eb47c81f5114full, 0x066ea92f3f326564ull, -639, 0x1.7dddf6b095ff1p-1},  // 1E-154
    {0xd686619ba27255a2ull, 0xc80a537b0efefebdull, -636, 0x1.317e5ef3ab327p-1},  // 1E-153
    {0x8613fd0145877585ull, 0xbd06742ce95f5f36ull, -632, 0x1.e8ca3185deb72p-1},  // 1E-152
    {0xa798fc4196e952e7ull, 0x2c48113823b73704ull, -629, 0x1.8708279e4bc5bp-1},  // 1E-151
    {0xd17f3b51fca3a7a0ull, 0xf75a15862ca504c5ull, -626, 0x1.38d352e5096afp-1},  // 1E-150
    {0x82ef85133de648c4ull, 0x9a984d73dbe722fbull, -622, 0x1.f485516e7577fp-1},  // 1E-149
    {0xa3ab66580d5fdaf5ull, 0xc13e60d0d2e0ebbaull, -619, 0x1.906aa78b912ccp-1},  // 1E-148
    {0xcc963fee10b7d1b3ull, 0x318df905079926a8ull, -616, 0x1.405552d60dbd6p-1},  // 1E-147
    {0xffbbcfe994e5c61full, 0xfdf17746497f7052ull, -613, 0x1.00444244d7cabp-1},  // 1E-146
    {0x9fd561f1fd0f9bd3ull, 0xfeb6ea8bedefa633ull, -609, 0x1.9a06d06e26112p-1},  // 1E-145
    {0xc7caba6e7c5382c8ull, 0xfe64a52ee96b8fc0ull, -606, 0x1.4805738b51a75p-1},  // 1E-144
    {0xf9bd690a1b68637bull, 0x3dfdce7aa3c673b0ull, -603, 0x1.066ac2d5daec4p-1},  // 1E-143
    {0x9c1661a651213e2dull, 0x06bea10ca65c084eull, -599, 0x1.a3de04895e46dp-1},  // 1E-142
    {0xc31bfa0fe5698db8ull, 0x486e494fcff30a62ull, -596, 0x1.4fe4d06de5057p-1},  // 1E-141
    {0xf3e2f893dec3f126ull, 0x5a89dba3c3efccfaull, -593, 0x1.0cb70d24b7379p-1},  // 1E-140
    {0x986ddb5c6b3a76b7ull, 0xf89629465a75e01cull, -589, 0x1.adf1aea12525bp-1},  // 1E-139
    {0xbe89523386091465ull, 0xf6bbb397f1135823ull, -586, 0x1.57f48bb41db7cp-1},  // 1E-138
    {0xee2ba6c0678b597full, 0x746aa07ded582e2cull, -583, 0x1.132a095ce4930p-1},  // 1E-137
    {0x94db483840b717efull, 0xa8c2a44eb4571cdcull, -579, 0x1.b843422e3a84dp-1},  // 1E-136
    {0xba121a4650e4ddebull, 0x92f34d62616ce413ull, -576, 0x1.6035ce8b6203dp-1},  // 1E-135
    {0xe896a0d7e51e1566ull, 0x77b020baf9c81d17ull, -573, 0x1.19c4a53c4e697p-1},  // 1E-134
    {0x915e2486ef32cd60ull, 0x0ace1474dc1d122eull, -569, 0x1.c2d43b93b0a8cp-1},  // 1E-133
    {0xb5b5ada8aaff80b8ull, 0x0d819992132456baull, -566, 0x1.68a9c942f3ba3p-1},  // 1E-132
    {0xe3231912d5bf60e6ull, 0x10e1fff697ed6c69ull, -563, 0x1.2087d4358fc82p-1},  // 1E-131
    {0x8df5efabc5979c8full, 0xca8d3ffa1ef463c1ull, -559, 0x1.cda62055b2d9ep-1},  // 1E-130
    {0xb1736b96b6fd83b3ull, 0xbd308ff8a6b17cb2ull, -556, 0x1.7151b377c247ep-1},  // 1E-129
    {0xddd0467c64bce4a0ull, 0xac7cb3f6d05ddbdeull, -553, 0x1.27748f9301d32p-1},  // 1E-128
    {0x8aa22c0dbef60ee4ull, 0x6bcdf07a423aa96bull, -549, 0x1.d8ba7f519c84fp-1},  // 1E-127
    {0xad4ab7112eb3929dull, 0x86c16c98d2c953c6ull, -546, 0x1.7a2ecc414a03fp-1},  // 1E-126
    {0xd89d64d57a607744ull, 0xe871c7bf077ba8b7ull, -543, 0x1.2e8bd69aa19ccp-1},  // 1E-125
    {0x87625f056c7c4a8bull, 0x11471cd764ad4972ull, -539, 0x1.e412f0f768fadp-1},  // 1E-124
    {0xa93af6c6c79b5d2dull, 0xd598e40d3dd89bcfull, -536, 0x1.83425a5f872f1p-1},  // 1E-123
    {0xd389b47879823479ull, 0x4aff1d108d4ec2c3ull, -533, 0x1.35ceaeb2d28c1p-1},  // 1E-122
    {0x843610cb4bf160cbull, 0xcedf722a585139baull, -529, 0x1.efb1178484135p-1},  // 1E-121
    {0xa54394fe1eedb8feull, 0xc2974eb4ee658828ull, -526, 0x1.8c8dac6a0342ap-1},  // 1E-120
    {0xce947a3da6a9273eull, 0x733d226229feea32ull, -523, 0x1.3d3e2388029bbp-1},  // 1E-119
    {0x811ccc668829b887ull, 0x0806357d5a3f525full, -519, 0x1.fb969f40042c5p-1},  // 1E-118
    {0xa163ff802a3426a8ull, 0xca07c2dcb0cf26f7ull, -516, 0x1.961219000356bp-1},  // 1E-117
    {0xc9bcff6034c13052ull, 0xfc89b393dd02f0b5ull, -513, 0x1.44db473335defp-1},  // 1E-116
    {0xfc2c3f3841f17c67ull, 0xbbac2078d443ace2ull, -510, 0x1.03e29f5c2b18cp-1},  // 1E-115
    {0x9d9ba7832936edc0ull, 0xd54b944b84aa4c0dull, -506, 0x1.9fd0fef9de8e0p-1},  // 1E-114
    {0xc5029163f384a931ull, 0x0a9e795e65d4df11ull, -503, 0x1.4ca732617ed80p-1},  // 1E-113
    {0xf64335bcf065d37dull, 0x4d4617b5ff4a16d5ull, -500, 0x1.0a1f5b8132466p-1},  // 1E-112
    {0x99ea0196163fa42eull, 0x504bced1bf8e4e45ull, -496, 0x1.a9cbc59b83a3dp-1},  // 1E-111
    {0xc06481fb9bcf8d39ull, 0xe45ec2862f71e1d6ull, -493, 0x1.54a3047c694fep-1},  // 1E-110
    {0xf07da27a82c37088ull, 0x5d767327bb4e5a4cull, -490, 0x1.108269fd210cbp-1},  // 1E-109
    {0x964e858c91ba2655ull, 0x3a6a07f8d510f86full, -486, 0x1.b403dcc834e12p-1},  // 1E-108
    {0xbbe226efb628afeaull, 0x890489f70a55368bull, -483, 0x1.5ccfe3d35d80ep-1},  // 1E-107
    {0xeadab0aba3b2dbe5ull, 0x2b45ac74ccea842eull, -480, 0x1.170cb642b133fp-1},  // 1E-106
    {0x92c8ae6b464fc96full, 0x3b0b8bc90012929dull, -476, 0x1.be7abd3781ecap-1},  // 1E-105
    {0xb77ada0617e3bbcbull, 0x09ce6ebb40173744ull, -473, 0x1.652efdc6018a2p-1},  // 1E-104
    {0xe55990879ddcaabdull, 0xcc420a6a101d0515ull, -470, 0x1.1dbf316b346e8p-1},  // 1E-103
    {0x8f57fa54c2a9eab6ull, 0x9fa946824a12232dull, -466, 0x1.c931e8ab87173p-1},  // 1E-102
    {0xb32df8e9f3546564ull, 0x47939822dc96abf9ull, -463, 0x1.6dc186ef9f45cp-1},  // 1E-101
    {0xdff9772470297ebdull, 0x59787e2b93bc56f7ull, -460, 0x1.249ad2594c37dp-1},  // 1E-100
    {0x8bfbea76c619ef36ull, 0x57eb4edb3c55b65aull, -456, 0x1.d42aea2879f2ep-1},  // 1E-99
    {0xaefae51477a06b03ull, 0xede622920b6b23f1ull, -453, 0x1.7688bb5394c25p-1},  // 1E-98
    {0xdab99e59958885c4ull, 0xe95fab368e45ecedull, -450, 0x1.2ba095dc7701ep-1},  // 1E-97
    {0x88b402f7fd75539bull, 0x11dbcb0218ebb414ull, -446, 0x1.df67562d8b363p-1},  // 1E-96
    {0xaae103b5fcd2a881ull, 0xd652bdc29f26a119ull, -443, 0x1.7f85de8ad5c4fp-1},  // 1E-95
    {0xd59944a37c0752a2ull, 0x4be76d3346f0495full, -440, 0x1.32d17ed577d0cp-1},  // 1E-94
    {0x857fcae62d8493a5ull, 0x6f70a4400c562ddbull, -436, 0x1.eae8caef261adp-1},  // 1E-93
    {0xa6dfbd9fb8e5b88eull, 0xcb4ccd500f6bb952ull, -433, 0x1.88ba3bf284e24p-1},  // 1E-92
    {0xd097ad07a71f26b2ull, 0x7e2000a41346a7a7ull, -430, 0x1.3a2e965b9d81dp-1},  // 1E-91
    {0x825ecc24c873782full, 0x8ed400668c0c28c8ull, -426, 0x1.f6b0f092959c7p-1},  // 1E-90
    {0xa2f67f2dfa90563bull, 0x728900802f0f32faull, -423, 0x1.922726dbaae39p-1},  // 1E-89
    {0xcbb41ef979346bcaull, 0x4f2b40a03ad2ffb9ull, -420, 0x1.41b8ebe2ef1c7p-1},  // 1E-88
    {0xfea126b7d78186bcull, 0xe2f610c84987bfa8ull, -417, 0x1.0160bcb58c16cp-1},  // 1E-87
    {0x9f24b832e6b0f436ull, 0x0dd9ca7d2df4d7c9ull, -413, 0x1.9bcdfabc1357ap-1},  // 1E-86
    {0xc6ede63fa05d3143ull, 0x91503d1c79720dbbull, -410, 0x1.4971956342ac8p-1},  // 1E-85
    {0xf8a95fcf88747d94ull, 0x75a44c6397ce912aull, -407, 0x1.078e111c3556dp-1},  // 1E-84
    {0x9b69dbe1b548ce7cull, 0xc986afbe3ee11abaull, -403, 0x1.a5b01b605557bp-1},  // 1E-83
    {0xc24452da229b021bull, 0xfbe85badce996168ull, -400, 0x1.5159af8044462p-1},  // 1E-82
    {0xf2d56790ab41c2a2ull, 0xfae27299423fb9c3ull, -397, 0x1.0de1593369d1bp-1},  // 1E-81
    {0x97c560ba6b0919a5ull, 0xdccd879fc967d41aull, -393, 0x1.afcef51f0fb5fp-1},  // 1E-80
    {0xbdb6b8e905cb600full, 0x5400e987bbc1c920ull, -390, 0x1.59725db272f7fp-1},  // 1E-79
    {0xed246723473e3813ull, 0x290123e9aab23b68ull, -387, 0x1.145b7e285bf99p-1},  // 1E-78
    {0x9436c0760c86e30bull, 0xf9a0b6720aaf6521ull, -383, 0x1.ba2bfd0d5ff5bp-1},  // 1E-77
    {0xb94470938fa89bceull, 0xf808e40e8d5b3e69ull, -380, 0x1.61bcca7119916p-1},  // 1E-76
    {0xe7958cb87392c2c2ull, 0xb60b1d1230b20e04ull, -377, 0x1.1afd6ec0e1411p-1},  // 1E-75
    {0x90bd77f3483bb9b9ull, 0xb1c6f22b5e6f48c2ull, -373, 0x1.c4c8b1349b9b5p-1},  // 1E-74
    {0xb4ecd5f01a4aa828ull, 0x1e38aeb6360b1af3ull, -370, 0x1.6a3a275d49491p-1},  // 1E-73
    {0xe2280b6c20dd5232ull, 0x25c6da63c38de1b0ull, -367, 0x1.21c81f7dd43a7p-1},  // 1E-72
    {0x8d590723948a535full, 0x579c487e5a38ad0eull, -363, 0x1.cfa698c95390cp-1},  // 1E-71
    {0xb0af48ec79ace837ull, 0x2d835a9df0c6d851ull, -360, 0x1.72ebad6ddc73dp-1},  // 1E-70
    {0xdcdb1b2798182244ull, 0xf8e431456cf88e65ull, -357, 0x1.28bc8abe49f64p-1},  // 1E-69
    {0x8a08f0f8bf0f156bull, 0x1b8e9ecb641b58ffull, -353, 0x1.dac74463a989fp-1},  // 1E-68
    {0xac8b2d36eed2dac5ull, 0xe272467e3d222f3full, -350, 0x1.7bd29d1c87a19p-1},  // 1E-67
    {0xd7adf884aa879177ull, 0x5b0ed81dcc6abb0full, -347, 0x1.2fdbb0e39fb47p-1},  // 1E-66
    {0x86ccbb52ea94baeaull, 0x98e947129fc2b4e9ull, -343, 0x1.e62c4e38ff872p-1},  // 1E-65
    {0xa87fea27a539e9a5ull, 0x3f2398d747b36224ull, -340, 0x1.84f03e93ff9f5p-1},  // 1E-64
    {0xd29fe4b18e88640eull, 0x8eec7f0d19a03aadull, -337, 0x1.3726987666191p-1},  // 1E-63
    {0x83a3eeeef9153e89ull, 0x1953cf68300424acull, -333, 0x1.f1d75a5709c1bp-1},  // 1E-62
    {0xa48ceaaab75a8e2bull, 0x5fa8c3423c052dd7ull, -330, 0x1.8e45e1df3b015p-1},  // 1E-61
    {0xcdb02555653131b6ull, 0x3792f412cb06794dull, -327, 0x1.3e9e4e4c2f344p-1},  // 1E-60
    {0x808e17555f3ebf11ull, 0xe2bbd88bbee40bd0ull, -323, 0x1.fdca16e04b86dp-1},  // 1E-59
    {0xa0b19d2ab70e6ed6ull, 0x5b6aceaeae9d0ec4ull, -320, 0x1.97d4df19d6057p-1},  // 1E-58
    {0xc8de047564d20a8bull, 0xf245825a5a445275ull, -317, 0x1.4643e5ae44d13p-1},  // 1E-57
    {0xfb158592be068d2eull, 0xeed6e2f0f0d56712ull, -314, 0x1.05031e2503da9p-1},  // 1E-56
    {0x9ced737bb6c4183dull, 0x55464dd69685606bull, -310, 0x1.a19e96a19fc41p-1},  // 1E-55
    {0xc428d05aa4751e4cull, 0xaa97e14c3c26b886ull, -307, 0x1.4e1878814c9cep-1},  // 1E-54
    {0xf53304714d9265dfull, 0xd53dd99f4b3066a8ull, -304, 0x1.0b46c6cdd6e3ep-1},  // 1E-53
    {0x993fe2c6d07b7fabull, 0xe546a8038efe4029ull, -300, 0x1.aba4714957d30p-1},  // 1E-52
    {0xbf8fdb78849a5f96ull, 0xde98520472bdd033ull, -297, 0x1.561d276ddfdc0p-1},  // 1E-51
    {0xef73d256a5c0f77cull, 0x963e66858f6d4440ull, -294, 0x1.11b0ec57e649ap-1},  // 1E-50
    {0x95a8637627989aadull, 0xdde7001379a44aa8ull, -290, 0x1.b5e7e08ca3a8fp-1},  // 1E-49
    {0xbb127c53b17ec159ull, 0x5560c018580d5d52ull, -287, 0x1.5e531a0a1c873p-1},  // 1E-48
    {0xe9d71b689dde71afull, 0xaab8f01e6e10b4a6ull, -284, 0x1.18427b3b4a05cp-1},  // 1E-47
    {0x9226712162ab070dull, 0xcab3961304ca70e8ull, -280, 0x1.c06a5ec5433c6p-1},  // 1E-46
    {0xb6b00d69bb55c8d1ull, 0x3d607b97c5fd0d22ull, -277, 0x1.66bb7f0435c9ep-1},  // 1E-45
    {0xe45c10c42a2b3b05ull, 0x8cb89a7db77c506aull, -274, 0x1.1efc659cf7d4cp-1},  // 1E-44
    {0x8eb98a7a9a5b04e3ull, 0x77f3608e92adb242ull, -270, 0x1.cb2d6f618c879p-1},  // 1E-43
    {0xb267ed1940f1c61cull, 0x55f038b237591ed3ull, -267, 0x1.6f578c4e0a061p-1},  // 1E-42
    {0xdf01e85f912e37a3ull, 0x6b6c46dec52f6688ull, -264, 0x1.25dfa371a19e7p-1},  // 1E-41
    {0x8b61313bbabce2c6ull, 0x2323ac4b3b3da015ull, -260, 0x1.d6329f1c35ca5p-1},  // 1E-40
    {0xae397d8aa96c1b77ull, 0xabec975e0a0d081aull, -257, 0x1.78287f49c4a1dp-1},  // 1E-39
    {0xd9c7dced53c72255ull, 0x96e7bd358c904a21ull, -254, 0x1.2ced32a16a1b1p-1},  // 1E-38
    {0x881cea14545c7575ull, 0x7e50d64177da2e54ull, -250, 0x1.e17b84357691bp-1},  // 1E-37
    {0xaa242499697392d2ull, 0xdde50bd1d5d0b9e9ull, -247, 0x1.812f9cf7920e3p-1},  // 1E-36
    {0xd4ad2dbfc3d07787ull, 0x955e4ec64b44e864ull, -244, 0x1.3426172c74d82p-1},  // 1E-35
    {0x84ec3c97da624ab4ull, 0xbd5af13bef0b113eull, -240, 0x1.ed09bead87c03p-1},  // 1E-34
    {0xa6274bbdd0fadd61ull, 0xecb1ad8aeacdd58eull, -237, 0x1.8a6e32246c99cp-1},  // 1E-33
    {0xcfb11ead453994baull, 0x67de18eda5814af2ull, -234, 0x1.3b8b5b5056e17p-1},  // 1E-32
    {0x81ceb32c4b43fcf4ull, 0x80eacf948770ced7ull, -230, 0x1.f8def8808b024p-1},  // 1E-31
    {0xa2425ff75e14fc31ull, 0xa1258379a94d028dull, -227, 0x1.93e5939a08ceap-1},  // 1E-30
    {0xcad2f7f5359a3b3eull, 0x096ee45813a04330ull, -224, 0x1.431e0fae6d721p-1},  // 1E-29
    {0xfd87b5f28300ca0dull, 0x8bca9d6e188853fcull, -221, 0x1.027e72f1f1281p-1},  // 1E-28
    {0x9e74d1b791e07e48ull, 0x775ea264cf55347dull, -217, 0x1.9d971e4fe8402p-1},  // 1E-27
    {0xc612062576589ddaull, 0x95364afe032a819dull, -214, 0x1.4adf4b7320335p-1},  // 1E-26
    {0xf79687aed3eec551ull, 0x3a83ddbd83f52204ull, -211, 0x1.08b2a2c280291p-1},  // 1E-25
    {0x9abe14cd44753b52ull, 0xc4926a9672793542ull, -207, 0x1.a784379d99db4p-1},  // 1E-24
    {0xc16d9a0095928a27ull, 0x75b7053c0f178293ull, -204, 0x1.52d02c7e14af7p-1},  // 1E-23
    {0xf1c90080baf72cb1ull, 0x5324c68b12dd6338ull, -201, 0x1.0f0cf064dd592p-1},  // 1E-22
    {0x971da05074da7beeull, 0xd3f6fc16ebca5e03ull, -197, 0x1.b1ae4d6e2ef50p-1},  // 1E-21
    {0xbce5086492111aeaull, 0x88f4bb1ca6bcf584ull, -194, 0x1.5af1d78b58c40p-1},  // 1E-20
    {0xec1e4a7db69561a5ull, 0x2b31e9e3d06c32e5ull, -191, 0x1.158e460913d00p-1},  // 1E-19
    {0x9392ee8e921d5d07ull, 0x3aff322e62439fcfull, -187, 0x1.bc16d674ec800p-1},  // 1E-18
    {0xb877aa3236a4b449ull, 0x09befeb9fad487c2ull, -184, 0x1.6345785d8a000p-1},  // 1E-17
    {0xe69594bec44de15bull, 0x4c2ebe687989a9b3ull, -181, 0x1.1c37937e08000p-1},  // 1E-16
    {0x901d7cf73ab0acd9ull, 0x0f9d37014bf60a10ull, -177, 0x1.c6bf526340000p-1},  // 1E-15
    {0xb424dc35095cd80full, 0x538484c19ef38c94ull, -174, 0x1.6bcc41e900000p-1},  // 1E-14
    {0xe12e13424bb40e13ull, 0x2865a5f206b06fb9ull, -171, 0x1.2309ce5400000p-1},  // 1E-13
    {0x8cbccc096f5088cbull, 0xf93f87b7442e45d3ull, -167, 0x1.d1a94a2000000p-1},  // 1E-12
    {0xafebff0bcb24aafeull, 0xf78f69a51539d748ull, -164, 0x1.74876e8000000p-1},  // 1E-11
    {0xdbe6fecebdedd5beull, 0xb573440e5a884d1bull, -161, 0x1.2a05f20000000p-1},  // 1E-10
    {0x89705f4136b4a597ull, 0x31680a88f8953030ull, -157, 0x1.dcd6500000000p-1},  // 1E-9
    {0xabcc77118461cefcull, 0xfdc20d2b36ba7c3dull, -154, 0x1.7d78400000000p-1},  // 1E-8
    {0xd6bf94d5e57a42bcull, 0x3d32907604691b4cull, -151, 0x1.312d000000000p-1},  // 1E-7
    {0x8637bd05af6c69b5ull, 0xa63f9a49c2c1b10full, -147, 0x1.e848000000000p-1},  // 1E-6
    {0xa7c5ac471b478423ull, 0x0fcf80dc33721d53ull, -144, 0x1.86a0000000000p-1},  // 1E-5
    {0xd1b71758e219652bull, 0xd3c36113404ea4a8ull, -141, 0x1.3880000000000p-1},  // 1E-4
    {0x83126e978d4fdf3bull, 0x645a1cac083126e9ull, -137, 0x1.f400000000000p-1},  // 1E-3
    {0xa3d70a3d70a3d70aull, 0x3d70a3d70a3d70a3ull, -134, 0x1.9000000000000p-1},  // 1E-2
    {0xccccccccccccccccull, 0xccccccccccccccccull, -131, 0x1.4000000000000p-1},  // 1E-1
    {0x8000000000000000ull, 0x0000000000000000ull, -127, 0x1.0000000000000p+0},  // 1E0
    {0xa000000000000000ull, 0x0000000000000000ull, -124, 0x1.999999999999ap-1},  // 1E1
    {0xc800000000000000ull, 0x0000000000000000ull, -121, 0x1.47ae147ae147bp-1},  // 1E2
    {0xfa00000000000000ull, 0x0000000000000000ull, -118, 0x1.0624dd2f1a9fcp-1},  // 1E3
    {0x9c40000000000000ull, 0x0000000000000000ull, -114, 0x1.a36e2eb1c432dp-1},  // 1E4
    {0xc350000000000000ull, 0x0000000000000000ull, -111, 0x1.4f8b588e368f1p-1},  // 1E5
    {0xf424000000000000ull, 0x0000000000000000ull, -108, 0x1.0c6f7a0b5ed8dp-1},  // 1E6
    {0x9896800000000000ull, 0x0000000000000000ull, -104, 0x1.ad7f29abcaf48p-1},  // 1E7
    {0xbebc200000000000ull, 0x0000000000000000ull, -101, 0x1.5798ee2308c3ap-1},  // 1E8
    {0xee6b280000000000ull, 0x0000000000000000ull, -98, 0x1.12e0be826d695p-1},  // 1E9
    {0x9502f90000000000ull, 0x0000000000000000ull, -94, 0x1.b7cdfd9d7bdbbp-1},  // 1E10
    {0xba43b74000000000ull, 0x0000000000000000ull, -91, 0x1.5fd7fe1796495p-1},  // 1E11
    {0xe8d4a51000000000ull, 0x0000000000000000ull, -88, 0x1.19799812dea11p-1},  // 1E12
    {0x9184e72a00000000ull, 0x0000000000000000ull, -84, 0x1.c25c268497682p-1},  // 1E13
    {0xb5e620f480000000ull, 0x0000000000000000ull, -81, 0x1.6849b86a12b9bp-1},  // 1E14
    {0xe35fa931a0000000ull, 0x0000000000000000ull, -78, 0x1.203af9ee75616p-1},  // 1E15
    {0x8e1bc9bf04000000ull, 0x0000000000000000ull, -74, 0x1.cd2b297d889bcp-1},  // 1E16
    {0xb1a2bc2ec5000000ull, 0x0000000000000000ull, -71, 0x1.70ef54646d497p-1},  // 1E17
    {0xde0b6b3a76400000ull, 0x0000000000000000ull, -68, 0x1.2725dd1d243acp-1},  // 1E18
    {0x8ac7230489e80000ull, 0x0000000000000000ull, -64, 0x1.d83c94fb6d2acp-1},  // 1E19
    {0xad78ebc5ac620000ull, 0x0000000000000000ull, -61, 0x1.79ca10c924223p-1},  // 1E20
    {0xd8d726b7177a8000ull, 0x0000000000000000ull, -58, 0x1.2e3b40a0e9b4fp-1},  // 1E21
    {0x878678326eac9000ull, 0x0000000000000000ull, -54, 0x1.e392010175ee6p-1},  // 1E22
    {0xa968163f0a57b400ull, 0x0000000000000000ull, -51, 0x1.82db34012b251p-1},  // 1E23
    {0xd3c21bcecceda100ull, 0x0000000000000000ull, -48, 0x1.357c299a88ea7p-1},  // 1E24
    {0x84595161401484a0ull, 0x0000000000000000ull, -44, 0x1.ef2d0f5da7dd9p-1},  // 1E25
    {0xa56fa5b99019a5c8ull, 0x0000000000000000ull, -41, 0x1.8c240c4aecb14p-1},  // 1E26
    {0xcecb8f27f4200f3aull, 0x0000000000000000ull, -38, 0x1.3ce9a36f23c10p-1},  // 1E27
    {0x813f3978f8940984ull, 0x4000000000000000ull, -34, 0x1.fb0f6be506019p-1},  // 1E28
    {0xa18f07d736b90be5ull, 0x5000000000000000ull, -31, 0x1.95a5efea6b347p-1},  // 1E29
    {0xc9f2c9cd04674edeull, 0xa400000000000000ull, -28, 0x1.4484bfeebc2a0p-1},  // 1E30
    {0xfc6f7c4045812296ull, 0x4d00000000000000ull, -25, 0x1.039d665896880p-1},  // 1E31
    {0x9dc5ada82b70b59dull, 0xf020000000000000ull, -21, 0x1.9f623d5a8a733p-1},  // 1E32
    {0xc5371912364ce305ull, 0x6c28000000000000ull, -18, 0x1.4c4e977ba1f5cp-1},  // 1E33
    {0xf684df56c3e01bc6ull, 0xc732000000000000ull, -15, 0x1.09d8792fb4c49p-1},  // 1E34
    {0x9a130b963a6c115cull, 0x3c7f400000000000ull, -11, 0x1.a95a5b7f87a0fp-1},  // 1E35
    {0xc097ce7bc90715b3ull, 0x4b9f100000000000ull, -8, 0x1.54484932d2e72p-1},  // 1E36
    {0xf0bdc21abb48db20ull, 0x1e86d40000000000ull, -5, 0x1.1039d428a8b8fp-1},  // 1E37
    {0x96769950b50d88f4ull, 0x1314448000000000ull, -1, 0x1.b38fb9daa78e4p-1},  // 1E38
    {0xbc143fa4e250eb31ull, 0x17d955a000000000ull, 2, 0x1.5c72fb1552d83p-1},  // 1E39
    {0xeb194f8e1ae525fdull, 0x5dcfab0800000000ull, 5, 0x1.16c262777579cp-1},  // 1E40
    {0x92efd1b8d0cf37beull, 0x5aa1cae500000000ull, 9, 0x1.be03d0bf225c7p-1},  // 1E41
    {0xb7abc627050305adull, 0xf14a3d9e40000000ull, 12, 0x1.64cfda3281e39p-1},  // 1E42
    {0xe596b7b0c643c719ull, 0x6d9ccd05d0000000ull, 15, 0x1.1d7314f534b61p-1},  // 1E43
    {0x8f7e32ce7bea5c6full, 0xe4820023a2000000ull, 19, 0x1.c8b8218854567p-1},  // 1E44
    {0xb35dbf821ae4f38bull, 0xdda2802c8a800000ull, 22, 0x1.6d601ad376ab9p-1},  // 1E45
    {0xe0352f62a19e306eull, 0xd50b2037ad200000ull, 25, 0x1.244ce242c5561p-1},  // 1E46
    {0x8c213d9da502de45ull, 0x4526f422cc340000ull, 29, 0x1.d3ae36d13bbcep-1},  // 1E47
    {0xaf298d050e4395d6ull, 0x9670b12b7f410000ull, 32, 0x1.7624f8a762fd8p-1},  // 1E48
    {0xdaf3f04651d47b4cull, 0x3c0cdd765f114000ull, 35, 0x1.2b50c6ec4f313p-1},  // 1E49
    {0x88d8762bf324cd0full, 0xa5880a69fb6ac800ull, 39, 0x1.dee7a4ad4b81fp-1},  // 1E50
    {0xab0e93b6efee0053ull, 0x8eea0d047a457a00ull, 42, 0x1.7f1fb6f10934cp-1},  // 1E51
    {0xd5d238a4abe98068ull, 0x72a4904598d6d880ull, 45, 0x1.327fc58da0f70p-1},  // 1E52
    {0x85a36366eb71f041ull, 0x47a6da2b7f864750ull, 49, 0x1.ea6608e29b24dp-1},  // 1E53
    {0xa70c3c40a64e6c51ull, 0x999090b65f67d924ull, 52, 0x1.8851a0b548ea4p-1},  // 1E54
    {0xd0cf4b50cfe20765ull, 0xfff4b4e3f741cf6dull, 55, 0x1.39dae6f76d883p-1},  // 1E55
    {0x82818f1281ed449full, 0xbff8f10e7a8921a4ull, 59, 0x1.f62b0b257c0d2p-1},  // 1E56
    {0xa321f2d7226895c7ull, 0xaff72d52192b6a0dull, 62, 0x1.91bc08eac9a41p-1},  // 1E57
    {0xcbea6f8ceb02bb39ull, 0x9bf4f8a69f764490ull, 65, 0x1.41633a556e1cep-1},  // 1E58
    {0xfee50b7025c36a08ull, 0x02f236d04753d5b4ull, 68, 0x1.011c2eaabe7d8p-1},  // 1E59
    {0x9f4f2726179a2245ull, 0x01d762422c946590ull, 72, 0x1.9b604aaaca626p-1},  // 1E60
    {0xc722f0ef9d80aad6ull, 0x424d3ad2b7b97ef5ull, 75, 0x1.4919d5556eb52p-1},  // 1E61
    {0xf8ebad2b84e0d58bull, 0xd2e0898765a7deb2ull, 78, 0x1.0747ddddf22a8p-1},  // 1E62
    {0x9b934c3b330c8577ull, 0x63cc55f49f88eb2full, 82, 0x1.a53fc9631d10dp-1},  // 1E63
    {0xc2781f49ffcfa6d5ull, 0x3cbf6b71c76b25fbull, 85, 0x1.50ffd44f4a73dp-1},  // 1E64
    {0xf316271c7fc3908aull, 0x8bef464e3945ef7aull, 88, 0x1.0d9976a5d5297p-1},  // 1E65
    {0x97edd871cfda3a56ull, 0x97758bf0e3cbb5acull, 92, 0x1.af5bf109550f2p-1},  // 1E66
    {0xbde94e8e43d0c8ecull, 0x3d52eeed1cbea317ull, 95, 0x1.59165a6ddda5bp-1},  // 1E67
    {0xed63a231d4c4fb27ull, 0x4ca7aaa863ee4bddull, 98, 0x1.1411e1f17e1e3p-1},  // 1E68
    {0x945e455f24fb1cf8ull, 0x8fe8caa93e74ef6aull, 102, 0x1.b9b6364f30304p-1},  // 1E69
    {0xb975d6b6ee39e436ull, 0xb3e2fd538e122b44ull, 105, 0x1.615e91d8f359dp-1},  // 1E70
    {0xe7d34c64a9c85d44ull, 0x60dbbca87196b616ull, 108, 0x1.1ab20e472914ap-1},  // 1E71
    {0x90e40fbeea1d3a4aull, 0xbc8955e946fe31cdull, 112, 0x1.c45016d841baap-1},  // 1E72
    {0xb51d13aea4a488ddull, 0x6babab6398bdbe41ull, 115, 0x1.69d9abe034955p-1},  // 1E73
    {0xe264589a4dcdab14ull, 0xc696963c7eed2dd1ull, 118, 0x1.217aefe690777p-1},  // 1E74
    {0x8d7eb76070a08aecull, 0xfc1e1de5cf543ca2ull, 122, 0x1.cf2b1970e7258p-1},  // 1E75
    {0xb0de65388cc8ada8ull, 0x3b25a55f43294bcbull, 125, 0x1.7288e1271f513p-1},  // 1E76
    {0xdd15fe86affad912ull, 0x49ef0eb713f39ebeull, 128, 0x1.286d80ec190dcp-1},  // 1E77
    {0x8a2dbf142dfcc7abull, 0x6e3569326c784337ull, 132, 0x1.da48ce468e7c7p-1},  // 1E78
    {0xacb92ed9397bf996ull, 0x49c2c37f07965404ull, 135, 0x1.7b6d71d20b96cp-1},  // 1E79
    {0xd7e77a8f87daf7fbull, 0xdc33745ec97be906ull, 138, 0x1.2f8ac174d6123p-1},  // 1E80
    {0x86f0ac99b4e8dafdull, 0x69a028bb3ded71a3ull, 142, 0x1.e5aacf2156838p-1},  // 1E81
    {0xa8acd7c0222311bcull, 0xc40832ea0d68ce0cull, 145, 0x1.8488a5b445360p-1},  // 1E82
    {0xd2d80db02aabd62bull, 0xf50a3fa490c30190ull, 148, 0x1.36d3b7c36a91ap-1},  // 1E83
    {0x83c7088e1aab65dbull, 0x792667c6da79e0faull, 152, 0x1.f152bf9f10e90p-1},  // 1E84
    {0xa4b8cab1a1563f52ull, 0x577001b891185938ull, 155, 0x1.8ddbcc7f40ba6p-1},  // 1E85
    {0xcde6fd5e09abcf26ull, 0xed4c0226b55e6f86ull, 158, 0x1.3e497065cd61fp-1},  // 1E86
    {0x80b05e5ac60b6178ull, 0x544f8158315b05b4ull, 162, 0x1.fd424d6faf031p-1},  // 1E87
    {0xa0dc75f1778e39d6ull, 0x696361ae3db1c721ull, 165, 0x1.97683df2f268dp-1},  // 1E88
    {0xc913936dd571c84cull, 0x03bc3a19cd1e38e9ull, 168, 0x1.45ecfe5bf520bp-1},  // 1E89
    {0xfb5878494ace3a5full, 0x04ab48a04065c723ull, 171, 0x1.04bd984990e6fp-1},  // 1E90
    {0x9d174b2dcec0e47bull, 0x62eb0d64283f9c76ull, 175, 0x1.a12f5a0f4e3e5p-1},  // 1E91
    {0xc45d1df942711d9aull, 0x3ba5d0bd324f8394ull, 178, 0x1.4dbf7b3f71cb7p-1},  // 1E92
    {0xf5746577930d6500ull, 0xca8f44ec7ee36479ull, 181, 0x1.0aff95cc5b092p-1},  // 1E93
    {0x9968bf6abbe85f20ull, 0x7e998b13cf4e1ecbull, 185, 0x1.ab328946f80eap-1},  // 1E94
    {0xbfc2ef456ae276e8ull, 0x9e3fedd8c321a67eull, 188, 0x1.55c2076bf9a55p-1},  // 1E95
    {0xefb3ab16c59b14a2ull, 0xc5cfe94ef3ea101eull, 191, 0x1.116805effaeaap-1},  // 1E96
    {0x95d04aee3b80ece5ull, 0xbba1f1d158724a12ull, 195, 0x1.b5733cb32b111p-1},  // 1E97
    {0xbb445da9ca61281full, 0x2a8a6e45ae8edc97ull, 198, 0x1.5df5ca28ef40dp-1},  // 1E98
    {0xea1575143cf97226ull, 0xf52d09d71a3293bdull, 201, 0x1.17f7d4ed8c33ep-1},  // 1E99
    {0x924d692ca61be758ull, 0x593c2626705f9c56ull, 205, 0x1.bff2ee48e0530p-1},  // 1E100
    {0xb6e0c377cfa2e12eull, 0x6f8b2fb00c77836cull, 208, 0x1.665bf1d3e6a8dp-1},  // 1E101
    {0xe498f455c38b997aull, 0x0b6dfb9c0f956447ull, 211, 0x1.1eaff4a98553dp-1},  // 1E102
    {0x8edf98b59a373fecull, 0x4724bd4189bd5eacull, 215, 0x1.cab3210f3bb95p-1},  // 1E103
    {0xb2977ee300c50fe7ull, 0x58edec91ec2cb657ull, 218, 0x1.6ef5b40c2fc77p-1},  // 1E104
    {0xdf3d5e9bc0f653e1ull, 0x2f2967b66737e3edull, 221, 0x1.25915cd68c9f9p-1},  // 1E105
    {0x8b865b215899f46cull, 0xbd79e0d20082ee74ull, 225, 0x1.d5b561574765bp-1},  // 1E106
    {0xae67f1e9aec07187ull, 0xecd8590680a3aa11ull, 228, 0x1.77c44ddf6c516p-1},  // 1E107
    {0xda01ee641a708de9ull, 0xe80e6f4820cc9495ull, 231, 0x1.2c9d0b1923745p-1},  // 1E108
    {0x884134fe908658b2ull, 0x3109058d147fdcddull, 235, 0x1.e0fb44f50586ep-1},  // 1E109
    {0xaa51823e34a7eedeull, 0xbd4b46f0599fd415ull, 238, 0x1.80c903f7379f2p-1},  // 1E110
    {0xd4e5e2cdc1d1ea96ull, 0x6c9e18ac7007c91aull, 241, 0x1.33d4032c2c7f5p-1},  // 1E111
    {0x850fadc09923329eull, 0x03e2cf6bc604ddb0ull, 245, 0x1.ec866b79e0cbap-1},  // 1E112
    {0xa6539930bf6bff45ull, 0x84db8346b786151cull, 248, 0x1.8a0522c7e7095p-1},  // 1E113
    {0xcfe87f7cef46ff16ull, 0xe612641865679a63ull, 251, 0x1.3b374f06526dep-1},  // 1E114
    {0x81f14fae158c5f6eull, 0x4fcb7e8f3f60c07eull, 255, 0x1.f8587e7083e30p-1},  // 1E115
    {0xa26da3999aef7749ull, 0xe3be5e330f38f09dull, 258, 0x1.9379fec069826p-1},  // 1E116
    {0xcb090c8001ab551cull, 0x5cadf5bfd3072cc5ull, 261, 0x1.42c7ff0054685p-1},  // 1E117
    {0xfdcb4fa002162a63ull, 0x73d9732fc7c8f7f6ull, 264, 0x1.023998cd10537p-1},  // 1E118
    {0x9e9f11c4014dda7eull, 0x2867e7fddcdd9afaull, 268, 0x1.9d28f47b4d525p-1},  // 1E119
    {0xc646d63501a1511dull, 0xb281e1fd541501b8ull, 271, 0x1.4a8729fc3ddb7p-1},  // 1E120
    {0xf7d88bc24209a565ull, 0x1f225a7ca91a4226ull, 274, 0x1.086c219697e2cp-1},  // 1E121
    {0x9ae757596946075full, 0x3375788de9b06958ull, 278, 0x1.a71368f0f3047p-1},  // 1E122
    {0xc1a12d2fc3978937ull, 0x0052d6b1641c83aeull, 281, 0x1.5275ed8d8f36cp-1},  // 1E123
    {0xf209787bb47d6b84ull, 0xc0678c5dbd23a49aull, 284, 0x1.0ec4be0ad8f89p-1},  // 1E124
    {0x9745eb4d50ce6332ull, 0xf840b7ba963646e0ull, 288, 0x1.b13ac9aaf4c0fp-1},  // 1E125
    {0xbd176620a501fbffull, 0xb650e5a93bc3d898ull, 291, 0x1.5a956e225d672p-1},  // 1E126
    {0xec5d3fa8ce427affull, 0xa3e51f138ab4cebeull, 294, 0x1.1544581b7dec2p-1},  // 1E127
    {0x93ba47c980e98cdfull, 0xc66f336c36b10137ull, 298, 0x1.bba08cf8c979dp-1},  // 1E128
    {0xb8a8d9bbe123f017ull, 0xb80b0047445d4184ull, 301, 0x1.62e6d72d6dfb0p-1},  // 1E129
    {0xe6d3102ad96cec1dull, 0xa60dc059157491e5ull, 304, 0x1.1bebdf578b2f4p-1},  // 1E130
    {0x9043ea1ac7e41392ull, 0x87c89837ad68db2full, 308, 0x1.c6463225ab7ecp-1},  // 1E131
    {0xb454e4a179dd1877ull, 0x29babe4598c311fbull, 311, 0x1.6b6b5b5155ff0p-1},  // 1E132
    {0xe16a1dc9d8545e94ull, 0xf4296dd6fef3d67aull, 314, 0x1.22bc490dde65ap-1},  // 1E133
    {0x8ce2529e2734bb1dull, 0x1899e4a65f58660cull, 318, 0x1.d12d41afca3c3p-1},  // 1E134
    {0xb01ae745b101e9e4ull, 0x5ec05dcff72e7f8full, 321, 0x1.7424348ca1c9cp-1},  // 1E135
    {0xdc21a1171d42645dull, 0x76707543f4fa1f73ull, 324, 0x1.29b69070816e3p-1},  // 1E136
    {0x899504ae72497ebaull, 0x6a06494a791c53a8ull, 328, 0x1.dc574d80cf16bp-1},  // 1E137
    {0xabfa45da0edbde69ull, 0x0487db9d17636892ull, 331, 0x1.7d12a4670c123p-1},  // 1E138
    {0xd6f8d7509292d603ull, 0x45a9d2845d3c42b6ull, 334, 0x1.30dbb6b8d674fp-1},  // 1E139
    {0x865b86925b9bc5c2ull, 0x0b8a2392ba45a9b2ull, 338, 0x1.e7c5f127bd87ep-1},  // 1E140
    {0xa7f26836f282b732ull, 0x8e6cac7768d7141eull, 341, 0x1.8637f41fcad32p-1},  // 1E141
    {0xd1ef0244af2364ffull, 0x3207d795430cd926ull, 344, 0x1.382cc34ca2428p-1},  // 1E142
    {0x8335616aed761f1full, 0x7f44e6bd49e807b8ull, 348, 0x1.f37ad21436d0cp-1},  // 1E143
    {0xa402b9c5a8d3a6e7ull, 0x5f16206c9c6209a6ull, 351, 0x1.8f9574dcf8a70p-1},  // 1E144
    {0xcd036837130890a1ull, 0x36dba887c37a8c0full, 354, 0x1.3faac3e3fa1f3p-1},  // 1E145
    {0x802221226be55a64ull, 0xc2494954da2c9789ull, 358, 0x1.ff779fd329cb9p-1},  // 1E146
    {0xa02aa96b06deb0fdull, 0xf2db9baa10b7bd6cull, 361, 0x1.992c7fdc216fap-1},  // 1E147
    {0xc83553c5c8965d3dull, 0x6f92829494e5acc7ull, 364, 0x1.4756ccb01abfbp-1},  // 1E148
    {0xfa42a8b73abbf48cull, 0xcb772339ba1f17f9ull, 367, 0x1.05df0a267bcc9p-1},  // 1E149
    {0x9c69a97284b578d7ull, 0xff2a760414536efbull, 371, 0x1.a2fe76a3f9475p-1},  // 1E150
    {0xc38413cf25e2d70dull, 0xfef5138519684abaull, 374, 0x1.4f31f8832dd2ap-1},  // 1E151
    {0xf46518c2ef5b8cd1ull, 0x7eb258665fc25d69ull, 377, 0x1.0c27fa028b0efp-1},  // 1E152
    {0x98bf2f79d5993802ull, 0xef2f773ffbd97a61ull, 381, 0x1.ad0cc33744e4bp-1},  // 1E153
    {0xbeeefb584aff8603ull, 0xaafb550ffacfd8faull, 384, 0x1.573d68f903ea2p-1},  // 1E154
    {0xeeaaba2e5dbf6784ull, 0x95ba2a53f983cf38ull, 387, 0x1.1297872d9cbb5p-1},  // 1E155
    {0x952ab45cfa97a0b2ull, 0xdd945a747bf26183ull, 391, 0x1.b758d848fac55p-1},  // 1E156
    {0xba756174393d88dfull, 0x94f971119aeef9e4ull, 394, 0x1.5f7a46a0c89ddp-1},  // 1E157
    {0xe912b9d1478ceb17ull, 0x7a37cd5601aab85dull, 397, 0x1.192e9ee706e4bp-1},  // 1E158
    {0x91abb422ccb812eeull, 0xac62e055c10ab33aull, 401, 0x1.c1e43171a4a11p-1},  // 1E159
    {0xb616a12b7fe617aaull, 0x577b986b314d6009ull, 404, 0x1.67e9c127b6e74p-1},  // 1E160
    {0xe39c49765fdf9d94ull, 0xed5a7e85fda0b80bull, 407, 0x1.1fee341fc585dp-1},  // 1E161
    {0x8e41ade9fbebc27dull, 0x14588f13be847307ull, 411, 0x1.ccb0536608d61p-1},  // 1E162
    {0xb1d219647ae6b31cull, 0x596eb2d8ae258fc8ull, 414, 0x1.708d0f84d3de7p-1},  // 1E163
    {0xde469fbd99a05fe3ull, 0x6fca5f8ed9aef3bbull, 417, 0x1.26d73f9d764b9p-1},  // 1E164
    {0x8aec23d680043beeull, 0x25de7bb9480d5854ull, 421, 0x1.d7becc2f23ac2p-1},  // 1E165
    {0xada72ccc20054ae9ull, 0xaf561aa79a10ae6aull, 424, 0x1.79657025b6235p-1},  // 1E166
    {0xd910f7ff28069da4ull, 0x1b2ba1518094da04ull, 427, 0x1.2deac01e2b4f7p-1},  // 1E167
    {0x87aa9aff79042286ull, 0x90fb44d2f05d0842ull, 431, 0x1.e3113363787f2p-1},  // 1E168
    {0xa99541bf57452b28ull, 0x353a1607ac744a53ull, 434, 0x1.8274291c6065bp-1},  // 1E169
    {0xd3fa922f2d1675f2ull, 0x42889b8997915ce8ull, 437, 0x1.3529ba7d19eafp-1},  // 1E170
    {0x847c9b5d7c2e09b7ull, 0x69956135febada11ull, 441, 0x1.eea92a61c3118p-1},  // 1E171
    {0xa59bc234db398c25ull, 0x43fab9837e699095ull, 444, 0x1.8bba884e35a7ap-1},  // 1E172
    {0xcf02b2c21207ef2eull, 0x94f967e45e03f4bbull, 447, 0x1.3c9539d82aec8p-1},  // 1E173
    {0x8161afb94b44f57dull, 0x1d1be0eebac278f5ull, 451, 0x1.fa885c8d117a6p-1},  // 1E174
    {0xa1ba1ba79e1632dcull, 0x6462d92a69731732ull, 454, 0x1.9539e3a40dfb8p-1},  // 1E175
    {0xca28a291859bbf93ull, 0x7d7b8f7503cfdcfeull, 457, 0x1.442e4fb671960p-1},  // 1E176
    {0xfcb2cb35e702af78ull, 0x5cda735244c3d43eull, 460, 0x1.03583fc527ab3p-1},  // 1E177
    {0x9defbf01b061adabull, 0x3a0888136afa64a7ull, 464, 0x1.9ef3993b72ab8p-1},  // 1E178
    {0xc56baec21c7a1916ull, 0x088aaa1845b8fdd0ull, 467, 0x1.4bf6142f8eefap-1},  // 1E179
    {0xf6c69a72a3989f5bull, 0x8aad549e57273d45ull, 470, 0x1.0991a9bfa58c8p-1},  // 1E180
    {0x9a3c2087a63f6399ull, 0x36ac54e2f678864bull, 474, 0x1.a8e90f9908e0dp-1},  // 1E181
    {0xc0cb28a98fcf3c7full, 0x84576a1bb416a7ddull, 477, 0x1.53eda614071a4p-1},  // 1E182
    {0xf0fdf2d3f3c30b9full, 0x656d44a2a11c51d5ull, 480, 0x1.0ff151a99f483p-1},  // 1E183
    {0x969eb7c47859e743ull, 0x9f644ae5a4b1b325ull, 484, 0x1.b31bb5dc320d2p-1},  // 1E184
    {0xbc4665b596706114ull, 0x873d5d9f0dde1feeull, 487, 0x1.5c162b168e70ep-1},  // 1E185
    {0xeb57ff22fc0c7959ull, 0xa90cb506d155a7eaull, 490, 0x1.1678227871f3ep-1},  // 1E186
    {0x9316ff75dd87cbd8ull, 0x09a7f12442d588f2ull, 494, 0x1.bd8d03f3e9864p-1},  // 1E187
    {0xb7dcbf5354e9beceull, 0x0c11ed6d538aeb2full, 497, 0x1.6470cff6546b6p-1},  // 1E188
    {0xe5d3ef282a242e81ull, 0x8f1668c8a86da5faull, 500, 0x1.1d270cc51055fp-1},  // 1E189
    {0x8fa475791a569d10ull, 0xf96e017d694487bcull, 504, 0x1.c83e7ad4e6efep-1},  // 1E190
    {0xb38d92d760ec4455ull, 0x37c981dcc395a9acull, 507, 0x1.6cfec8aa52598p-1},  // 1E191
    {0xe070f78d3927556aull, 0x85bbe253f47b1417ull, 510, 0x1.23ff06eea847ap-1},  // 1E192
    {0x8c469ab843b89562ull, 0x93956d7478ccec8eull, 514, 0x1.d331a4b10d3f6p-1},  // 1E193
    {0xaf58416654a6babbull, 0x387ac8d1970027b2ull, 517, 0x1.75c1508da432bp-1},  // 1E194
    {0xdb2e51bfe9d0696aull, 0x06997b05fcc0319eull, 520, 0x1.2b010d3e1cf56p-1},  // 1E195
    {0x88fcf317f22241e2ull, 0x441fece3bdf81f03ull, 524, 0x1.de6815302e556p-1},  // 1E196
    {0xab3c2fddeeaad25aull, 0xd527e81cad7626c3ull, 527, 0x1.7eb9aa8cf1ddep-1},  // 1E197
    {0xd60b3bd56a5586f1ull, 0x8a71e223d8d3b074ull, 530, 0x1.322e220a5b17ep-1},  // 1E198
    {0x85c7056562757456ull, 0xf6872d5667844e49ull, 534, 0x1.e9e369aa2b597p-1},  // 1E199
    {0xa738c6bebb12d16cull, 0xb428f8ac016561dbull, 537, 0x1.87e92154ef7acp-1},  // 1E200
    {0xd106f86e69d785c7ull, 0xe13336d701beba52ull, 540, 0x1.39874ddd8c623p-1},  // 1E201
    {0x82a45b450226b39cull, 0xecc0024661173473ull, 544, 0x1.f5a549627a36cp-1},  // 1E202
    {0xa34d721642b06084ull, 0x27f002d7f95d0190ull, 547, 0x1.91510781fb5f0p-1},  // 1E203
    {0xcc20ce9bd35c78a5ull, 0x31ec038df7b441f4ull, 550, 0x1.410d9f9b2f7f3p-1},  // 1E204
    {0xff290242c83396ceull, 0x7e67047175a15271ull, 553, 0x1.00d7b2e28c65cp-1},  // 1E205
    {0x9f79a169bd203e41ull, 0x0f0062c6e984d386ull, 557, 0x1.9af2b7d0e0a2dp-1},  // 1E206
    {0xc75809c42c684dd1ull, 0x52c07b78a3e60868ull, 560, 0x1.48c22ca71a1bdp-1},  // 1E207
    {0xf92e0c3537826145ull, 0xa7709a56ccdf8a82ull, 563, 0x1.0701bd527b498p-1},  // 1E208
    {0x9bbcc7a142b17ccbull, 0x88a66076400bb691ull, 567, 0x1.a4cf9550c5426p-1},  // 1E209
    {0xc2abf989935ddbfeull, 0x6acff893d00ea435ull, 570, 0x1.50a6110d6a9b8p-1},  // 1E210
    {0xf356f7ebf83552feull, 0x0583f6b8c4124d43ull, 573, 0x1.0d51a73deee2dp-1},  // 1E211
    {0x98165af37b2153deull, 0xc3727a337a8b704aull, 577, 0x1.aee90b964b047p-1},  // 1E212
    {0xbe1bf1b059e9a8d6ull, 0x744f18c0592e4c5cull, 580, 0x1.58ba6fab6f36cp-1},  // 1E213
    {0xeda2ee1c7064130cull, 0x1162def06f79df73ull, 583, 0x1.13c85955f2923p-1},  // 1E214
    {0x9485d4d1c63e8be7ull, 0x8addcb5645ac2ba8ull, 587, 0x1.b9408eefea839p-1},  // 1E215
    {0xb9a74a0637ce2ee1ull, 0x6d953e2bd7173692ull, 590, 0x1.6100725988694p-1},  // 1E216
    {0xe8111c87c5c1ba99ull, 0xc8fa8db6ccdd0437ull, 593, 0x1.1a66c1e139eddp-1},  // 1E217
    {0x910ab1d4db9914a0ull, 0x1d9c9892400a22a2ull, 597, 0x1.c3d79c9b8fe2ep-1},  // 1E218
    {0xb54d5e4a127f59c8ull, 0x2503beb6d00cab4bull, 600, 0x1.69794a160cb58p-1},  // 1E219
    {0xe2a0b5dc971f303aull, 0x2e44ae64840fd61dull, 603, 0x1.212dd4de70913p-1},  // 1E220
    {0x8da471a9de737e24ull, 0x5ceaecfed289e5d2ull, 607, 0x1.ceafbafd80e85p-1},  // 1E221
    {0xb10d8e1456105dadull, 0x7425a83e872c5f47ull, 610, 0x1.72262f3133ed1p-1},  // 1E222
    {0xdd50f1996b947518ull, 0xd12f124e28f77719ull, 613, 0x1.281e8c275cbdap-1},  // 1E223
    {0x8a5296ffe33cc92full, 0x82bd6b70d99aaa6full, 617, 0x1.d9ca79d89462ap-1},  // 1E224
    {0xace73cbfdc0bfb7bull, 0x636cc64d1001550bull, 620, 0x1.7b08617a104eep-1},  // 1E225
    {0xd8210befd30efa5aull, 0x3c47f7e05401aa4eull, 623, 0x1.2f39e794d9d8bp-1},  // 1E226
    {0x8714a775e3e95c78ull, 0x65acfaec34810a71ull, 627, 0x1.e5297287c2f45p-1},  // 1E227
    {0xa8d9d1535ce3b396ull, 0x7f1839a741a14d0dull, 630, 0x1.8421286c9bf6bp-1},  // 1E228
    {0xd31045a8341ca07cull, 0x1ede48111209a050ull, 633, 0x1.3680ed23aff89p-1},  // 1E229
    {0x83ea2b892091e44dull, 0x934aed0aab460432ull, 637, 0x1.f0ce4839198dbp-1},  // 1E230
    {0xa4e4b66b68b65d60ull, 0xf81da84d5617853full, 640, 0x1.8d71d360e13e2p-1},  // 1E231
    {0xce1de40642e3f4b9ull, 0x36251260ab9d668eull, 643, 0x1.3df4a91a4dcb5p-1},  // 1E232
    {0x80d2ae83e9ce78f3ull, 0xc1d72b7c6b426019ull, 647, 0x1.fcbaa82a16121p-1},  // 1E233
    {0xa1075a24e4421730ull, 0xb24cf65b8612f81full, 650, 0x1.96fbb9bb44db4p-1},  // 1E234
    {0xc94930ae1d529cfcull, 0xdee033f26797b627ull, 653, 0x1.45962e2f6a490p-1},  // 1E235
    {0xfb9b7cd9a4a7443cull, 0x169840ef017da3b1ull, 656, 0x1.047824f2bb6dap-1},  // 1E236
    {0x9d412e0806e88aa5ull, 0x8e1f289560ee864eull, 660, 0x1.a0c03b1df8af6p-1},  // 1E237
    {0xc491798a08a2ad4eull, 0xf1a6f2bab92a27e2ull, 663, 0x1.4d6695b193bf8p-1},  // 1E238
    {0xf5b5d7ec8acb58a2ull, 0xae10af696774b1dbull, 666, 0x1.0ab877c142ffap-1},  // 1E239
    {0x9991a6f3d6bf1765ull, 0xacca6da1e0a8ef29ull, 670, 0x1.aac0bf9b9e65cp-1},  // 1E240
    {0xbff610b0cc6edd3full, 0x17fd090a58d32af3ull, 673, 0x1.5566ffafb1eb0p-1},  // 1E241
    {0xeff394dcff8a948eull, 0xddfc4b4cef07f5b0ull, 676, 0x1.111f32f2f4bc0p-1},  // 1E242
    {0x95f83d0a1fb69cd9ull, 0x4abdaf101564f98eull, 680, 0x1.b4feb7eb212cdp-1},  // 1E243
    {0xbb764c4ca7a4440full, 0x9d6d1ad41abe37f1ull, 683, 0x1.5d98932280f0ap-1},  // 1E244
    {0xea53df5fd18d5513ull, 0x84c86189216dc5edull, 686, 0x1.17ad428200c08p-1},  // 1E245
    {0x92746b9be2f8552cull, 0x32fd3cf5b4e49bb4ull, 690, 0x1.bf7b9d9cce00dp-1},  // 1E246
    {0xb7118682dbb66a77ull, 0x3fbc8c33221dc2a1ull, 693, 0x1.65fc7e170b33ep-1},  // 1E247
    {0xe4d5e82392a40515ull, 0x0fabaf3feaa5334aull, 696, 0x1.1e6398126f5cbp-1},  // 1E248
    {0x8f05b1163ba6832dull, 0x29cb4d87f2a7400eull, 700, 0x1.ca38f350b22dfp-1},  // 1E249
    {0xb2c71d5bca9023f8ull, 0x743e20e9ef511012ull, 703, 0x1.6e93f5da2824cp-1},  // 1E250
    {0xdf78e4b2bd342cf6ull, 0x914da9246b255416ull, 706, 0x1.25432b14ecea3p-1},  // 1E251
    {0x8bab8eefb6409c1aull, 0x1ad089b6c2f7548eull, 710, 0x1.d53844ee47dd1p-1},  // 1E252
    {0xae9672aba3d0c320ull, 0xa184ac2473b529b1ull, 713, 0x1.77603725064a8p-1},  // 1E253
    {0xda3c0f568cc4f3e8ull, 0xc9e5d72d90a2741eull, 716, 0x1.2c4cf8ea6b6ecp-1},  // 1E254
    {0x8865899617fb1871ull, 0x7e2fa67c7a658892ull, 720, 0x1.e07b27dd78b14p-1},  // 1E255
    {0xaa7eebfb9df9de8dull, 0xddbb901b98feeab7ull, 723, 0x1.8062864ac6f43p-1},  // 1E256
    {0xd51ea6fa85785631ull, 0x552a74227f3ea565ull, 726, 0x1.338205089f29cp-1},  // 1E257
    {0x8533285c936b35deull, 0xd53a88958f87275full, 730, 0x1.ec033b40fea93p-1},  // 1E258
    {0xa67ff273b8460356ull, 0x8a892abaf368f137ull, 733, 0x1.899c2f6732210p-1},  // 1E259
    {0xd01fef10a657842cull, 0x2d2b7569b0432d85ull, 736, 0x1.3ae3591f5b4d9p-1},  // 1E260
    {0x8213f56a67f6b29bull, 0x9c3b29620e29fc73ull, 740, 0x1.f7d228322baf5p-1},  // 1E261
    {0xa298f2c501f45f42ull, 0x8349f3ba91b47b8full, 743, 0x1.930e868e89591p-1},  // 1E262
    {0xcb3f2f7642717713ull, 0x241c70a936219a73ull, 746, 0x1.4272053ed4474p-1},  // 1E263
    {0xfe0efb53d30dd4d7ull, 0xed238cd383aa0110ull, 749, 0x1.01f4d0ff10390p-1},  // 1E264
    {0x9ec95d1463e8a506ull, 0xf4363804324a40aaull, 753, 0x1.9cbae7fe805b3p-1},  // 1E265
    {0xc67bb4597ce2ce48ull, 0xb143c6053edcd0d5ull, 756, 0x1.4a2f1ffecd15cp-1},  // 1E266
    {0xf81aa16fdc1b81daull, 0xdd94b7868e94050aull, 759, 0x1.0825b3323dab0p-1},  // 1E267
    {0x9b10a4e5e9913128ull, 0xca7cf2b4191c8326ull, 763, 0x1.a6a2b85062ab3p-1},  // 1E268
    {0xc1d4ce1f63f57d72ull, 0xfd1c2f611f63a3f0ull, 766, 0x1.521bc6a6b555cp-1},  // 1E269
    {0xf24a01a73cf2dccfull, 0xbc633b39673c8cecull, 769, 0x1.0e7c9eebc444ap-1},  // 1E270
    {0x976e41088617ca01ull, 0xd5be0503e085d813ull, 773, 0x1.b0c764ac6d3a9p-1},  // 1E271
    {0xbd49d14aa79dbc82ull, 0x4b2d8644d8a74e18ull, 776, 0x1.5a391d56bdc87p-1},  // 1E272
    {0xec9c459d51852ba2ull, 0xddf8e7d60ed1219eull, 779, 0x1.14fa7ddefe3a0p-1},  // 1E273
    {0x93e1ab8252f33b45ull, 0xcabb90e5c942b503ull, 783, 0x1.bb2a62fe638ffp-1},  // 1E274
    {0xb8da1662e7b00a17ull, 0x3d6a751f3b936243ull, 786, 0x1.62884f31e93ffp-1},  // 1E275
    {0xe7109bfba19c0c9dull, 0x0cc512670a783ad4ull, 789, 0x1.1ba03f5b21000p-1},  // 1E276
    {0x906a617d450187e2ull, 0x27fb2b80668b24c5ull, 793, 0x1.c5cd322b67fffp-1},  // 1E277
    {0xb484f9dc9641e9daull, 0xb1f9f660802dedf6ull, 796, 0x1.6b0a8e891ffffp-1},  // 1E278
    {0xe1a63853bbd26451ull, 0x5e7873f8a0396973ull, 799, 0x1.226ed86db3333p-1},  // 1E279
    {0x8d07e33455637eb2ull, 0xdb0b487b6423e1e8ull, 803, 0x1.d0b15a491eb84p-1},  // 1E280
    {0xb049dc016abc5e5full, 0x91ce1a9a3d2cda62ull, 806, 0x1.73c115074bc6ap-1},  // 1E281
    {0xdc5c5301c56b75f7ull, 0x7641a140cc7810fbull, 809, 0x1.29674405d6388p-1},  // 1E282
    {0x89b9b3e11b6329baull, 0xa9e904c87fcb0a9dull, 813, 0x1.dbd86cd6238d9p-1},  // 1E283
    {0xac2820d9623bf429ull, 0x546345fa9fbdcd44ull, 816, 0x1.7cad23de82d7bp-1},  // 1E284
    {0xd732290fbacaf133ull, 0xa97c177947ad4095ull, 819, 0x1.308a831868ac9p-1},  // 1E285
    {0x867f59a9d4bed6c0ull, 0x49ed8eabcccc485dull, 823, 0x1.e74404f3daadbp-1},  // 1E286
    {0xa81f301449ee8c70ull, 0x5c68f256bfff5a74ull, 826, 0x1.85d003f6488afp-1},  // 1E287
    {0xd226fc195c6a2f8cull, 0x73832eec6fff3111ull, 829, 0x1.37d99cc506d59p-1},  // 1E288
    {0x83585d8fd9c25db7ull, 0xc831fd53c5ff7eabull, 833, 0x1.f2f5c7a1a488ep-1},  // 1E289
    {0xa42e74f3d032f525ull, 0xba3e7ca8b77f5e55ull, 836, 0x1.8f2b061aea072p-1},  // 1E290
    {0xcd3a1230c43fb26full, 0x28ce1bd2e55f35ebull, 839, 0x1.3f559e7bee6c1p-1},  // 1E291
    {0x80444b5e7aa7cf85ull, 0x7980d163cf5b81b3ull, 843, 0x1.feef63f97d79cp-1},  // 1E292
    {0xa0555e361951c366ull, 0xd7e105bcc332621full, 846, 0x1.98bf832dfdfb0p-1},  // 1E293
    {0xc86ab5c39fa63440ull, 0x8dd9472bf3fefaa7ull, 849, 0x1.46ff9c24cb2f3p-1},  // 1E294
    {0xfa856334878fc150ull, 0xb14f98f6f0feb951ull, 852, 0x1.059949b708f29p-1},  // 1E295
    {0x9c935e00d4b9d8d2ull, 0x6ed1bf9a569f33d3ull, 856, 0x1.a28edc580e50ep-1},  // 1E296
    {0xc3b8358109e84f07ull, 0x0a862f80ec4700c8ull, 859, 0x1.4ed8b04671da5p-1},  // 1E297
    {0xf4a642e14c6262c8ull, 0xcd27bb612758c0faull, 862, 0x1.0be08d0527e1dp-1},  // 1E298
    {0x98e7e9cccfbd7dbdull, 0x8038d51cb897789cull, 866, 0x1.ac9a7b3b7302fp-1},  // 1E299
    {0xbf21e44003acdd2cull, 0xe0470a63e6bd56c3ull, 869, 0x1.56e1fc2f8f359p-1},  // 1E300
    {0xeeea5d5004981478ull, 0x1858ccfce06cac74ull, 872, 0x1.124e63593f5e1p-1},  // 1E301
    {0x95527a5202df0ccbull, 0x0f37801e0c43ebc8ull, 876, 0x1.b6e3d22865634p-1},  // 1E302
    {0xbaa718e68396cffdull, 0xd30560258f54e6baull, 879, 0x1.5f1ca820511c3p-1},  // 1E303
    {0xe950df20247c83fdull, 0x47c6b82ef32a2069ull, 882, 0x1.18e3b9b374169p-1},  // 1E304
    {0x91d28b7416cdd27eull, 0x4cdc331d57fa5441ull, 886, 0x1.c16c5c5253575p-1},  // 1E305
    {0xb6472e511c81471dull, 0xe0133fe4adf8e952ull, 889, 0x1.6789e3750f791p-1},  // 1E306
    {0xe3d8f9e563a198e5ull, 0x58180fddd97723a6ull, 892, 0x1.1fa182c40c60dp-1},  // 1E307
    {0x8e679c2f5e44ff8full, 0x570f09eaa7ea7648ull, 896, 0x1.cc359e067a349p-1},  // 1E308
    {0xb201833b35d63f73ull, 0x2cd2cc6551e513daull, 899, 0x1.702ae4d1fb5d4p-1},  // 1E309
    {0xde81e40a034bcf4full, 0xf8077f7ea65e58d1ull, 902, 0x1.2688b70e62b10p-1},  // 1E310
    {0x8b112e86420f6191ull, 0xfb04afaf27faf782ull, 906, 0x1.d74124e3d11b3p-1},  // 1E311
    {0xadd57a27d29339f6ull, 0x79c5db9af1f9b563ull, 909, 0x1.7900ea4fda7c2p-1},  // 1E312
    {0xd94ad8b1c7380874ull, 0x18375281ae7822bcull, 912, 0x1.2d9a550caec9bp-1},  // 1E313
    {0x87cec76f1c830548ull, 0x8f2293910d0b15b5ull, 916, 0x1.e29088144adc6p-1},  // 1E314
    {0xa9c2794ae3a3c69aull, 0xb2eb3875504ddb22ull, 919, 0x1.820d39a9d57d1p-1},  // 1E315
    {0xd433179d9c8cb841ull, 0x5fa60692a46151ebull, 922, 0x1.34d76154aaca7p-1},  // 1E316
    {0x849feec281d7f328ull, 0xdbc7c41ba6bcd333ull, 926, 0x1.ee25688777aa5p-1},  // 1E317
    {0xa5c7ea73224deff3ull, 0x12b9b522906c0800ull, 929, 0x1.8b51206c5fbb8p-1},  // 1E318
    {0xcf39e50feae16befull, 0xd768226b34870a00ull, 932, 0x1.3c40e6bd1962cp-1},  // 1E319
    {0x81842f29f2cce375ull, 0xe6a1158300d46640ull, 936, 0x1.fa01712e8f047p-1},  // 1E320
    {0xa1e53af46f801c53ull, 0x60495ae3c1097fd0ull, 939, 0x1.94cdf4253f36cp-1},  // 1E321
    {0xca5e89b18b602368ull, 0x385bb19cb14bdfc4ull, 942, 0x1.43d7f68432923p-1},  // 1E322
    {0xfcf62c1dee382c42ull, 0x46729e03dd9ed7b5ull, 945, 0x1.03132b9cf541cp-1},  // 1E323
    {0x9e19db92b4e31ba9ull, 0x6c07a2c26a8346d1ull, 949, 0x1.9e851294bb9c7p-1},  // 1E324
    {0xc5a05277621be293ull, 0xc7098b7305241885ull, 952, 0x1.4b9da876fc7d2p-1},  // 1E325
    {0xf70867153aa2db38ull, 0xb8cbee4fc66d1ea7ull, 955, 0x1.094aed2bfd30fp-1},  // 1E326
    {0x9a65406d44a5c903ull, 0x737f74f1dc043328ull, 959, 0x1.a877e1dffb817p-1},  // 1E327
    {0xc0fe908895cf3b44ull, 0x505f522e53053ff2ull, 962, 0x1.53931b1996013p-1},  // 1E328
    {0xf13e34aabb430a15ull, 0x647726b9e7c68fefull, 965, 0x1.0fa8e27ade675p-1},  // 1E329
    {0x96c6e0eab509e64dull, 0x5eca783430dc19f5ull, 969, 0x1.b2a7d0c4970bcp-1},  // 1E330
    {0xbc789925624c5fe0ull, 0xb67d16413d132072ull, 972, 0x1.5bb973d078d63p-1},  // 1E331
    {0xeb96bf6ebadf77d8ull, 0xe41c5bd18c57e88full, 975, 0x1.162df64060ab6p-1},  // 1E332
    {0x933e37a534cbaae7ull, 0x8e91b962f7b6f159ull, 979, 0x1.bd1656cd67789p-1},  // 1E333
    {0xb80dc58e81fe95a1ull, 0x723627bbb5a4adb0ull, 982, 0x1.6411df0ab92d4p-1},  // 1E334
    {0xe61136f2227e3b09ull, 0xcec3b1aaa30dd91cull, 985, 0x1.1cdb18d560f10p-1},  // 1E335
    {0x8fcac257558ee4e6ull, 0x213a4f0aa5e8a7b1ull, 989, 0x1.c7c4f4889b1b3p-1},  // 1E336
    {0xb3bd72ed2af29e1full, 0xa988e2cd4f62d19dull, 992, 0x1.6c9d906d48e29p-1},  // 1E337
    {0xe0accfa875af45a7ull, 0x93eb1b80a33b8605ull, 995, 0x1.23b140576d821p-1},  // 1E338
    {0x8c6c01c9498d8b88ull, 0xbc72f130660533c3ull, 999, 0x1.d2b533bf159cep-1},  // 1E339
    {0xaf87023b9bf0ee6aull, 0xeb8fad7c7f8680b4ull, 1002, 0x1.755dc2ff447d8p-1},  // 1E340
    {0xdb68c2ca82ed2a05ull, 0xa67398db9f6820e1ull, 1005, 0x1.2ab168cc36cadp-1},  // 1E341
    {0x892179be91d43a43ull, 0x88083f8943a1148cull, 1009, 0x1.dde8a7ad2477bp-1},  // 1E342
    {0xab69d82e364948d4ull, 0x6a0a4f6b948959b0ull, 1012, 0x1.7e53b957505fcp-1},  // 1E343
    {0xd6444e39c3db9b09ull, 0x848ce34679abb01cull, 1015, 0x1.31dc9445d9e63p-1},  // 1E344
    {0x85eab0e41a6940e5ull, 0xf2d80e0c0c0b4e11ull, 1019, 0x1.e960ed3c8fd6bp-1},  // 1E345
};

// 10^k as the nearest double, k from -310 to 308: a first guess of a value's decimal exponent
// is put right with one comparison.
inline constexpr int kMenorDecimal = -310;
// Indexed by k - kMenorDecimal, so 1 is at 310. Both 9.5 and 12 have binary exponent 3, and
// floor(3 * 0.30103) guesses 0 for both; comparing with 10^1 leaves 9.5 at 0 and moves 12 to 1.
// There is no entry for 10^309, which no double holds, so a guess of 308 has no upper neighbour to
// compare with. The first three entries are subnormal and carry fewer bits. Entries 10^0 to 10^22
// are exact; 10^23 is stored slightly low, so the double just under 10^23 counts as reaching it,
// which rounding to 15 digits would give anyway.
inline constexpr double kDecimal[] = {
    0x0.012688b70e62bp-1022, 0x0.0b8157268fdafp-1022, 0x0.730d67819e8d2p-1022, 0x1.1fa182c40c60dp-1020,
    0x1.6789e3750f791p-1017, 0x1.c16c5c5253575p-1014, 0x1.18e3b9b374169p-1010, 0x1.5f1ca820511c3p-1007,
    0x1.b6e3d22865634p-1004, 0x1.124e63593f5e1p-1000, 0x1.56e1fc2f8f359p-997, 0x1.ac9a7b3b7302fp-994,
    0x1.0be08d0527e1dp-990, 0x1.4ed8b04671da5p-987, 0x1.a28edc580e50ep-984, 0x1.059949b708f29p-980,
    0x1.46ff9c24cb2f3p-977, 0x1.98bf832dfdfb0p-974, 0x1.feef63f97d79cp-971, 0x1.3f559e7bee6c1p-967,
    0x1.8f2b061aea072p-964, 0x1.f2f5c7a1a488ep-961, 0x1.37d99cc506d59p-957, 0x1.85d003f6488afp-954,
    0x1.e74404f3daadbp-951, 0x1.308a831868ac9p-947, 0x1.7cad23de82d7bp-944, 0x1.dbd86cd6238d9p-941,
    0x1.29674405d6388p-937, 0x1.73c115074bc6ap-934, 0x1.d0b15a491eb84p-931, 0x1.226ed86db3333p-927,
    0x1.6b0a8e891ffffp-924, 0x1.c5cd322b67fffp-921, 0x1.1ba03f5b21000p-917, 0x1.62884f31e93ffp-914,
    0x1.bb2a62fe638ffp-911, 0x1.14fa7ddefe3a0p-907, 0x1.5a391d56bdc87p-904, 0x1.b0c764ac6d3a9p-901,
    0x1.0e7c9eebc444ap-897, 0x1.521bc6a6b555cp-894, 0x1.a6a2b85062ab3p-891, 0x1.0825b3323dab0p-887,
    0x1.4a2f1ffecd15cp-884, 0x1.9cbae7fe805b3p-881, 0x1.01f4d0ff10390p-877, 0x1.4272053ed4474p-874,
    0x1.930e868e89591p-871, 0x1.f7d228322baf5p-868, 0x1.3ae3591f5b4d9p-864, 0x1.899c2f6732210p-861,
    0x1.ec033b40fea93p-858, 0x1.338205089f29cp-854, 0x1.8062864ac6f43p-851, 0x1.e07b27dd78b14p-848,
    0x1.2c4cf8ea6b6ecp-844, 0x1.77603725064a8p-841, 0x1.d53844ee47dd1p-838, 0x1.25432b14ecea3p-834,
    0x1.6e93f5da2824cp-831, 0x1.ca38f350b22dfp-828, 0x1.1e6398126f5cbp-824, 0x1.65fc7e170b33ep-821,
    0x1.bf7b9d9cce00dp-818, 0x1.17ad428200c08p-814, 0x1.5d98932280f0ap-811, 0x1.b4feb7eb212cdp-808,
    0x1.111f32f2f4bc0p-804, 0x1.5566ffafb1eb0p-801, 0x1.aac0bf9b9e65cp-798, 0x1.0ab877c142ffap-794,
    0x1.4d6695b193bf8p-791, 0x1.a0c03b1df8af6p-788, 0x1.047824f2bb6dap-784, 0x1.45962e2f6a490p-781,
    0x1.96fbb9bb44db4p-778, 0x1.fcbaa82a16121p-775, 0x1.3df4a91a4dcb5p-771, 0x1.8d71d360e13e2p-768,
    0x1.f0ce4839198dbp-765, 0x1.3680ed23aff89p-761, 0x1.8421286c9bf6bp-758, 0x1.e5297287c2f45p-755,
    0x1.2f39e794d9d8bp-751, 0x1.7b08617a104eep-748, 0x1.d9ca79d89462ap-745, 0x1.281e8c275cbdap-741,
    0x1.72262f3133ed1p-738, 0x1.ceafbafd80e85p-735, 0x1.212dd4de70913p-731, 0x1.69794a160cb58p-728,
    0x1.c3d79c9b8fe2ep-725, 0x1.1a66c1e139eddp-721, 0x1.6100725988694p-718, 0x1.b9408eefea839p-715,
    0x1.13c85955f2923p-711, 0x1.58ba6fab6f36cp-708, 0x1.aee90b964b047p-705, 0x1.0d51a73deee2dp-701,
    0x1.50a6110d6a9b8p-698, 0x1.a4cf9550c5426p-695, 0x1.0701bd527b498p-691, 0x1.48c22ca71a1bdp-688,
    0x1.9af2b7d0e0a2dp-685, 0x1.00d7b2e28c65cp-681, 0x1.410d9f9b2f7f3p-678, 0x1.91510781fb5f0p-675,
    0x1.f5a549627a36cp-672, 0x1.39874ddd8c623p-668, 0x1.87e92154ef7acp-665, 0x1.e9e369aa2b597p-662,
    0x1.322e220a5b17ep-658, 0x1.7eb9aa8cf1ddep-655, 0x1.de6815302e556p-652, 0x1.2b010d3e1cf56p-648,
    0x1.75c1508da432bp-645, 0x1.d331a4b10d3f6p-642, 0x1.23ff06eea847ap-638, 0x1.6cfec8aa52598p-635,
    0x1.c83e7ad4e6efep-632, 0x1.1d270cc51055fp-628, 0x1.6470cff6546b6p-625, 0x1.bd8d03f3e9864p-622,
    0x1.1678227871f3ep-618, 0x1.5c162b168e70ep-615, 0x1.b31bb5dc320d2p-612, 0x1.0ff151a99f483p-608,
    0x1.53eda614071a4p-605, 0x1.a8e90f9908e0dp-602, 0x1.0991a9bfa58c8p-598, 0x1.4bf6142f8eefap-595,
    0x1.9ef3993b72ab8p-592, 0x1.03583fc527ab3p-588, 0x1.442e4fb671960p-585, 0x1.9539e3a40dfb8p-582,
    0x1.fa885c8d117a6p-579, 0x1.3c9539d82aec8p-575, 0x1.8bba884e35a7ap-572, 0x1.eea92a61c3118p-569,
    0x1.3529ba7d19eafp-565, 0x1.8274291c6065bp-562, 0x1.e3113363787f2p-559, 0x1.2deac01e2b4f7p-555,
    0x1.79657025b6235p-552, 0x1.d7becc2f23ac2p-549, 0x1.26d73f9d764b9p-545, 0x1.708d0f84d3de7p-542,
    0x1.ccb0536608d61p-539, 0x1.1fee341fc585dp-535, 0x1.67e9c127b6e74p-532, 0x1.c1e43171a4a11p-529,
    0x1.192e9ee706e4bp-525, 0x1.5f7a46a0c89ddp-522, 0x1.b758d848fac55p-519, 0x1.1297872d9cbb5p-515,
    0x1.573d68f903ea2p-512, 0x1.ad0cc33744e4bp-509, 0x1.0c27fa028b0efp-505, 0x1.4f31f8832dd2ap-502,
    0x1.a2fe76a3f9475p-499, 0x1.05df0a267bcc9p-495, 0x1.4756ccb01abfbp-492, 0x1.992c7fdc216fap-489,
    0x1.ff779fd329cb9p-486, 0x1.3faac3e3fa1f3p-482, 0x1.8f9574dcf8a70p-479, 0x1.f37ad21436d0cp-476,
    0x1.382cc34ca2428p-472, 0x1.8637f41fcad32p-469, 0x1.e7c5f127bd87ep-466, 0x1.30dbb6b8d674fp-462,
    0x1.7d12a4670c123p-459, 0x1.dc574d80cf16bp-456, 0x1.29b69070816e3p-452, 0x1.7424348ca1c9cp-449,
    0x1.d12d41afca3c3p-446, 0x1.22bc490dde65ap-442, 0x1.6b6b5b5155ff0p-439, 0x1.c6463225ab7ecp-436,
    0x1.1bebdf578b2f4p-432, 0x1.62e6d72d6dfb0p-429, 0x1.bba08cf8c979dp-426, 0x1.1544581b7dec2p-422,
    0x1.5a956e225d672p-419, 0x1.b13ac9aaf4c0fp-416, 0x1.0ec4be0ad8f89p-412, 0x1.5275ed8d8f36cp-409,
    0x1.a71368f0f3047p-406, 0x1.086c219697e2cp-402, 0x1.4a8729fc3ddb7p-399, 0x1.9d28f47b4d525p-396,
    0x1.023998cd10537p-392, 0x1.42c7ff0054685p-389, 0x1.9379fec069826p-386, 0x1.f8587e7083e30p-383,
    0x1.3b374f06526dep-379, 0x1.8a0522c7e7095p-376, 0x1.ec866b79e0cbap-373, 0x1.33d4032c2c7f5p-369,
    0x1.80c903f7379f2p-366, 0x1.e0fb44f50586ep-363, 0x1.2c9d0b1923745p-359, 0x1.77c44ddf6c516p-356,
    0x1.d5b561574765bp-353, 0x1.25915cd68c9f9p-349, 0x1.6ef5b40c2fc77p-346, 0x1.cab3210f3bb95p-343,
    0x1.1eaff4a98553dp-339, 0x1.665bf1d3e6a8dp-336, 0x1.bff2ee48e0530p-333, 0x1.17f7d4ed8c33ep-329,
    0x1.5df5ca28ef40dp-326, 0x1.b5733cb32b111p-323, 0x1.116805effaeaap-319, 0x1.55c2076bf9a55p-316,
    0x1.ab328946f80eap-313, 0x1.0aff95cc5b092p-309, 0x1.4dbf7b3f71cb7p-306, 0x1.a12f5a0f4e3e5p-303,
    0x1.04bd984990e6fp-299, 0x1.45ecfe5bf520bp-296, 0x1.97683df2f268dp-293, 0x1.fd424d6faf031p-290,
    0x1.3e497065cd61fp-286, 0x1.8ddbcc7f40ba6p-283, 0x1.f152bf9f10e90p-280, 0x1.36d3b7c36a91ap-276,
    0x1.8488a5b445360p-273, 0x1.e5aacf2156838p-270, 0x1.2f8ac174d6123p-266, 0x1.7b6d71d20b96cp-263,
    0x1.da48ce468e7c7p-260, 0x1.286d80ec190dcp-256, 0x1.7288e1271f513p-253, 0x1.cf2b1970e7258p-250,
    0x1.217aefe690777p-246, 0x1.69d9abe034955p-243, 0x1.c45016d841baap-240, 0x1.1ab20e472914ap-236,
    0x1.615e91d8f359dp-233, 0x1.b9b6364f30304p-230, 0x1.1411e1f17e1e3p-226, 0x1.59165a6ddda5bp-223,
    0x1.af5bf109550f2p-220, 0x1.0d9976a5d5297p-216, 0x1.50ffd44f4a73dp-213, 0x1.a53fc9631d10dp-210,
    0x1.0747ddddf22a8p-206, 0x1.4919d5556eb52p-203, 0x1.9b604aaaca626p-200, 0x1.011c2eaabe7d8p-196,
    0x1.41633a556e1cep-193, 0x1.91bc08eac9a41p-190, 0x1.f62b0b257c0d2p-187, 0x1.39dae6f76d883p-183,
    0x1.8851a0b548ea4p-180, 0x1.ea6608e29b24dp-177, 0x1.327fc58da0f70p-173, 0x1.7f1fb6f10934cp-170,
    0x1.dee7a4ad4b81fp-167, 0x1.2b50c6ec4f313p-163, 0x1.7624f8a762fd8p-160, 0x1.d3ae36d13bbcep-157,
    0x1.244ce242c5561p-153, 0x1.6d601ad376ab9p-150, 0x1.c8b8218854567p-147, 0x1.1d7314f534b61p-143,
    0x1.64cfda3281e39p-140, 0x1.be03d0bf225c7p-137, 0x1.16c262777579cp-133, 0x1.5c72fb1552d83p-130,
    0x1.b38fb9daa78e4p-127, 0x1.1039d428a8b8fp-123, 0x1.54484932d2e72p-120, 0x1.a95a5b7f87a0fp-117,
    0x1.09d8792fb4c49p-113, 0x1.4c4e977ba1f5cp-110, 0x1.9f623d5a8a733p-107, 0x1.039d665896880p-103,
    0x1.4484bfeebc2a0p-100, 0x1.95a5efea6b347p-97, 0x1.fb0f6be506019p-94, 0x1.3ce9a36f23c10p-90,
    0x1.8c240c4aecb14p-87, 0x1.ef2d0f5da7dd9p-84, 0x1.357c299a88ea7p-80, 0x1.82db34012b251p-77,
    0x1.e392010175ee6p-74, 0x1.2e3b40a0e9b4fp-70, 0x1.79ca10c924223p-67, 0x1.d83c94fb6d2acp-64,
    0x1.2725dd1d243acp-60, 0x1.70ef54646d497p-57, 0x1.cd2b297d889bcp-54, 0x1.203af9ee75616p-50,
    0x1.6849b86a12b9bp-47, 0x1.c25c268497682p-44, 0x1.19799812dea11p-40, 0x1.5fd7fe1796495p-37,
    0x1.b7cdfd9d7bdbbp-34, 0x1.12e0be826d695p-30, 0x1.5798ee2308c3ap-27, 0x1.ad7f29abcaf48p-24,
    0x1.0c6f7a0b5ed8dp-20, 0x1.4f8b588e368f1p-17, 0x1.a36e2eb1c432dp-14, 0x1.0624dd2f1a9fcp-10,
    0x1.47ae147ae147bp-7, 0x1.999999999999ap-4, 0x1.0000000000000p+0, 0x1.4000000000000p+3,
    0x1.9000000000000p+6, 0x1.f400000000000p+9, 0x1.3880000000000p+13, 0x1.86a0000000000p+16,
    0x1.e848000000000p+19, 0x1.312d000000000p+23, 0x1.7d78400000000p+26, 0x1.dcd6500000000p+29,
    0x1.2a05f20000000p+33, 0x1.74876e8000000p+36, 0x1.d1a94a2000000p+39, 0x1.2309ce5400000p+43,
    0x1.6bcc41e900000p+46, 0x1.c6bf526340000p+49, 0x1.1c37937e08000p+53, 0x1.6345785d8a000p+56,
    0x1.bc16d674ec800p+59, 0x1.158e460913d00p+63, 0x1.5af1d78b58c40p+66, 0x1.b1ae4d6e2ef50p+69,
    0x1.0f0cf064dd592p+73, 0x1.52d02c7e14af6p+76, 0x1.a784379d99db4p+79, 0x1.08b2a2c280291p+83,
    0x1.4adf4b7320335p+86, 0x1.9d971e4fe8402p+89, 0x1.027e72f1f1281p+93, 0x1.431e0fae6d721p+96,
    0x1.93e5939a08ceap+99, 0x1.f8def8808b024p+102, 0x1.3b8b5b5056e17p+106, 0x1.8a6e32246c99cp+109,
    0x1.ed09bead87c03p+112, 0x1.3426172c74d82p+116, 0x1.812f9cf7920e3p+119, 0x1.e17b84357691bp+122,
    0x1.2ced32a16a1b1p+126, 0x1.78287f49c4a1dp+129, 0x1.d6329f1c35ca5p+132, 0x1.25dfa371a19e7p+136,
    0x1.6f578c4e0a061p+139, 0x1.cb2d6f618c879p+142, 0x1.1efc659cf7d4cp+146, 0x1.66bb7f0435c9ep+149,
    0x1.c06a5ec5433c6p+152, 0x1.18427b3b4a05cp+156, 0x1.5e531a0a1c873p+159, 0x1.b5e7e08ca3a8fp+162,
    0x1.11b0ec57e649ap+166, 0x1.561d276ddfdc0p+169, 0x1.aba4714957d30p+172, 0x1.0b46c6cdd6e3ep+176,
    0x1.4e1878814c9cep+179, 0x1.a19e96a19fc41p+182, 0x1.05031e2503da9p+186, 0x1.4643e5ae44d13p+189,
    0x1.97d4df19d6057p+192, 0x1.fdca16e04b86dp+195, 0x1.3e9e4e4c2f344p+199, 0x1.8e45e1df3b015p+202,
    0x1.f1d75a5709c1bp+205, 0x1.3726987666191p+209, 0x1.84f03e93ff9f5p+212, 0x1.e62c4e38ff872p+215,
    0x1.2fdbb0e39fb47p+219, 0x1.7bd29d1c87a19p+222, 0x1.dac74463a989fp+225, 0x1.28bc8abe49f64p+229,
    0x1.72ebad6ddc73dp+232, 0x1.cfa698c95390cp+235, 0x1.21c81f7dd43a7p+239, 0x1.6a3a275d49491p+242,
    0x1.c4c8b1349b9b5p+245, 0x1.1afd6ec0e1411p+249, 0x1.61bcca7119916p+252, 0x1.ba2bfd0d5ff5bp+255,
    0x1.145b7e285bf99p+259, 0x1.59725db272f7fp+262, 0x1.afcef51f0fb5fp+265, 0x1.0de1593369d1bp+269,
    0x1.5159af8044462p+272, 0x1.a5b01b605557bp+275, 0x1.078e111c3556dp+279, 0x1.4971956342ac8p+282,
    0x1.9bcdfabc1357ap+285, 0x1.0160bcb58c16cp+289, 0x1.41b8ebe2ef1c7p+292, 0x1.922726dbaae39p+295,
    0x1.f6b0f092959c7p+298, 0x1.3a2e965b9d81dp+302, 0x1.88ba3bf284e24p+305, 0x1.eae8caef261adp+308,
    0x1.32d17ed577d0cp+312, 0x1.7f85de8ad5c4fp+315, 0x1.df67562d8b363p+318, 0x1.2ba095dc7701ep+322,
    0x1.7688bb5394c25p+325, 0x1.d42aea2879f2ep+328, 0x1.249ad2594c37dp+332, 0x1.6dc186ef9f45cp+335,
    0x1.c931e8ab87173p+338, 0x1.1dbf316b346e8p+342, 0x1.652efdc6018a2p+345, 0x1.be7abd3781ecap+348,
    0x1.170cb642b133fp+352, 0x1.5ccfe3d35d80ep+355, 0x1.b403dcc834e12p+358, 0x1.108269fd210cbp+362,
    0x1.54a3047c694fep+365, 0x1.a9cbc59b83a3dp+368, 0x1.0a1f5b8132466p+372, 0x1.4ca732617ed80p+375,
    0x1.9fd0fef9de8e0p+378, 0x1.03e29f5c2b18cp+382, 0x1.44db473335defp+385, 0x1.961219000356bp+388,
    0x1.fb969f40042c5p+391, 0x1.3d3e2388029bbp+395, 0x1.8c8dac6a0342ap+398, 0x1.efb1178484135p+401,
    0x1.35ceaeb2d28c1p+405, 0x1.83425a5f872f1p+408, 0x1.e412f0f768fadp+411, 0x1.2e8bd69aa19ccp+415,
    0x1.7a2ecc414a03fp+418, 0x1.d8ba7f519c84fp+421, 0x1.27748f9301d32p+425, 0x1.7151b377c247ep+428,
    0x1.cda62055b2d9ep+431, 0x1.2087d4358fc82p+435, 0x1.68a9c942f3ba3p+438, 0x1.c2d43b93b0a8cp+441,
    0x1.19c4a53c4e697p+445, 0x1.6035ce8b6203dp+448, 0x1.b843422e3a84dp+451, 0x1.132a095ce4930p+455,
    0x1.57f48bb41db7cp+458, 0x1.adf1aea12525bp+461, 0x1.0cb70d24b7379p+465, 0x1.4fe4d06de5057p+468,
    0x1.a3de04895e46dp+471, 0x1.066ac2d5daec4p+475, 0x1.4805738b51a75p+478, 0x1.9a06d06e26112p+481,
    0x1.00444244d7cabp+485, 0x1.405552d60dbd6p+488, 0x1.906aa78b912ccp+491, 0x1.f485516e7577fp+494,
    0x1.38d352e5096afp+498, 0x1.8708279e4bc5bp+501, 0x1.e8ca3185deb72p+504, 0x1.317e5ef3ab327p+508,
    0x1.7dddf6b095ff1p+511, 0x1.dd55745cbb7edp+514, 0x1.2a5568b9f52f4p+518, 0x1.74eac2e8727b1p+521,
    0x1.d22573a28f19dp+524, 0x1.2357684599702p+528, 0x1.6c2d4256ffcc3p+531, 0x1.c73892ecbfbf4p+534,
    0x1.1c835bd3f7d78p+538, 0x1.63a432c8f5cd6p+541, 0x1.bc8d3f7b3340cp+544, 0x1.15d847ad00087p+548,
    0x1.5b4e5998400a9p+551, 0x1.b221effe500d4p+554, 0x1.0f5535fef2084p+558, 0x1.532a837eae8a5p+561,
    0x1.a7f5245e5a2cfp+564, 0x1.08f936baf85c1p+568, 0x1.4b378469b6732p+571, 0x1.9e056584240fep+574,
    0x1.02c35f729689fp+578, 0x1.4374374f3c2c6p+581, 0x1.945145230b378p+584, 0x1.f965966bce056p+587,
    0x1.3bdf7e0360c36p+591, 0x1.8ad75d8438f43p+594, 0x1.ed8d34e547314p+597, 0x1.3478410f4c7ecp+601,
    0x1.819651531f9e8p+604, 0x1.e1fbe5a7e7861p+607, 0x1.2d3d6f88f0b3dp+611, 0x1.788ccb6b2ce0cp+614,
    0x1.d6affe45f818fp+617, 0x1.262dfeebbb0f9p+621, 0x1.6fb97ea6a9d38p+624, 0x1.cba7de5054486p+627,
    0x1.1f48eaf234ad4p+631, 0x1.671b25aec1d89p+634, 0x1.c0e1ef1a724ebp+637, 0x1.188d357087713p+641,
    0x1.5eb082cca94d7p+644, 0x1.b65ca37fd3a0dp+647, 0x1.11f9e62fe4448p+651, 0x1.56785fbbdd55ap+654,
    0x1.ac1677aad4ab1p+657, 0x1.0b8e0acac4eafp+661, 0x1.4e718d7d7625ap+664, 0x1.a20df0dcd3af1p+667,
    0x1.0548b68a044d6p+671, 0x1.469ae42c8560cp+674, 0x1.98419d37a6b8fp+677, 0x1.fe52048590673p+680,
    0x1.3ef342d37a408p+684, 0x1.8eb0138858d0ap+687, 0x1.f25c186a6f04cp+690, 0x1.37798f4285630p+694,
    0x1.8557f31326bbbp+697, 0x1.e6adefd7f06aap+700, 0x1.302cb5e6f642ap+704, 0x1.7c37e360b3d35p+707,
    0x1.db45dc38e0c82p+710, 0x1.290ba9a38c7d1p+714, 0x1.734e940c6f9c6p+717, 0x1.d022390f8b837p+720,
    0x1.221563a9b7323p+724, 0x1.6a9abc9424febp+727, 0x1.c5416bb92e3e6p+730, 0x1.1b48e353bce70p+734,
    0x1.621b1c28ac20cp+737, 0x1.baa1e332d728fp+740, 0x1.14a52dffc6799p+744, 0x1.59ce797fb817fp+747,
    0x1.b04217dfa61dfp+750, 0x1.0e294eebc7d2cp+754, 0x1.51b3a2a6b9c76p+757, 0x1.a6208b5068394p+760,
    0x1.07d457124123dp+764, 0x1.49c96cd6d16ccp+767, 0x1.9c3bc80c85c7fp+770, 0x1.01a55d07d39cfp+774,
    0x1.420eb449c8843p+777, 0x1.9292615c3aa54p+780, 0x1.f736f9b3494e9p+783, 0x1.3a825c100dd11p+787,
    0x1.8922f31411456p+790, 0x1.eb6bafd91596bp+793, 0x1.33234de7ad7e3p+797, 0x1.7fec216198ddcp+800,
    0x1.dfe729b9ff153p+803, 0x1.2bf07a143f6d4p+807, 0x1.76ec98994f489p+810, 0x1.d4a7bebfa31abp+813,
    0x1.24e8d737c5f0bp+817, 0x1.6e230d05b76cdp+820, 0x1.c9abd04725481p+823, 0x1.1e0b622c774d0p+827,
    0x1.658e3ab795204p+830, 0x1.bef1c9657a686p+833, 0x1.17571ddf6c814p+837, 0x1.5d2ce55747a18p+840,
    0x1.b4781ead1989ep+843, 0x1.10cb132c2ff63p+847, 0x1.54fdd7f73bf3cp+850, 0x1.aa3d4df50af0bp+853,
    0x1.0a6650b926d67p+857, 0x1.4cffe4e7708c0p+860, 0x1.a03fde214caf1p+863, 0x1.0427ead4cfed6p+867,
    0x1.4531e58a03e8cp+870, 0x1.967e5eec84e2fp+873, 0x1.fc1df6a7a61bbp+876, 0x1.3d92ba28c7d15p+880,
    0x1.8cf768b2f9c5ap+883, 0x1.f03542dfb8370p+886, 0x1.362149cbd3226p+890, 0x1.83a99c3ec7eb0p+893,
    0x1.e494034e79e5cp+896, 0x1.2edc82110c2f9p+900, 0x1.7a93a2954f3b8p+903, 0x1.d9388b3aa30a5p+906,
    0x1.27c35704a5e67p+910, 0x1.71b42cc5cf601p+913, 0x1.ce2137f743382p+916, 0x1.20d4c2fa8a031p+920,
    0x1.6909f3b92c83dp+923, 0x1.c34c70a777a4dp+926, 0x1.1a0fc668aac70p+930, 0x1.6093b802d578cp+933,
    0x1.b8b8a6038ad6fp+936, 0x1.137367c236c65p+940, 0x1.585041b2c477fp+943, 0x1.ae64521f7595ep+946,
    0x1.0cfeb353a97dbp+950, 0x1.503e602893dd2p+953, 0x1.a44df832b8d46p+956, 0x1.06b0bb1fb384cp+960,
    0x1.485ce9e7a065fp+963, 0x1.9a742461887f6p+966, 0x1.008896bcf54fap+970, 0x1.40aabc6c32a38p+973,
    0x1.90d56b873f4c7p+976, 0x1.f50ac6690f1f8p+979, 0x1.3926bc01a973bp+983, 0x1.87706b0213d0ap+986,
    0x1.e94c85c298c4cp+989, 0x1.31cfd3999f7b0p+993, 0x1.7e43c8800759cp+996, 0x1.ddd4baa009303p+999,
    0x1.2aa4f4a405be2p+1003, 0x1.754e31cd072dap+1006, 0x1.d2a1be4048f90p+1009, 0x1.23a516e82d9bap+1013,
    0x1.6c8e5ca239029p+1016, 0x1.c7b1f3cac7433p+1019, 0x1.1ccf385ebc8a0p+1023,
};

}  // namespace kiru::potencias10
