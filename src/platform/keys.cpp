// Facts about the PC keyboard that the platform implementations share: the
// scan codes the BIOS reports for Alt with a letter.
#include "platform/platform.h"

// Scan codes of the letter keys, 'A' to 'Z', on the PC keyboard. They follow
// the rows of the keyboard (Q W E R T Y ... from 16), not the alphabet.
static constexpr std::uint8_t LETTER_SCAN[26] = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A B C D E F G H I J K L M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N O P Q R S T U V W X Y Z
};

// Returns the scan code that the BIOS gives with byte 0 for Alt and the
// letter, whichever its case; 0 when `letter` is not a letter.
std::uint8_t alt_scan_code(char letter) {
    if (letter >= 'a' && letter <= 'z') return LETTER_SCAN[letter - 'a'];
    if (letter >= 'A' && letter <= 'Z') return LETTER_SCAN[letter - 'A'];
    return 0;
}
