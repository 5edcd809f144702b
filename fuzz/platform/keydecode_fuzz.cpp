// Fuzzes the key decoder: the input after its first two bytes is fed byte by
// byte, and the first two bytes say where the Esc delay runs out between
// reads (bit i % 16 set: a timeout before byte i).
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "fuzz_target.h"
#include "platform/keydecode.h"

static void check_key(KeyCode key) {
    fuzz_check(key.len <= 2, "a key is at most two bytes");
    fuzz_check(key.len != 2 || key.code[0] == 0, "an extended key starts with byte 0");
}

static void check_decoder(const KeyDecoder& dec) {
    fuzz_check(dec.count >= 0 && dec.count <= KEYDEC_PENDING_MAX, "pending bytes fit");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    unsigned cuts = data[0] | (data[1] << 8);
    KeyDecoder dec;
    keydec_reset(dec);
    for (std::size_t i = 2; i < size; ++i) {
        if ((cuts >> (i % 16)) & 1) {
            if (keydec_waiting(dec)) check_key(keydec_timeout(dec));
            fuzz_check(!keydec_waiting(dec), "a timeout empties the decoder");
        }
        // A refeed hands the same byte over again; it cannot go on for longer
        // than the bytes pending.
        int feeds = 0;
        for (;;) {
            KeyCode key = NO_KEY;
            KeyDecodeResult result = keydec_feed(dec, data[i], key);
            check_decoder(dec);
            if (result == KeyDecodeResult::KEY || result == KeyDecodeResult::KEY_REFEED) {
                check_key(key);
                fuzz_check(key.len > 0, "a decoded key is a key");
            }
            if (result != KeyDecodeResult::KEY_REFEED) break;
            fuzz_check(++feeds <= KEYDEC_PENDING_MAX + 1, "refeeds end");
        }
    }
    if (keydec_waiting(dec)) check_key(keydec_timeout(dec));
    check_decoder(dec);
    return 0;
}
