// The one key reader of the program and its keyboard macros: playback,
// recording with its prompt, the date and time macros, the short waits and
// the insert indicator of the status line.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "ui/ui.h"

constexpr std::uint8_t KEY_CTRL_E = 5;
constexpr std::uint8_t KEY_CTRL_R = 18;

static bool is_extended(KeyCode key, std::uint8_t scan) {
    return key.len == 2 && key.code[1] == scan;
}

static bool is_function_key(KeyCode key) {
    return key.len == 2 && key.code[1] >= SCAN_F1 && key.code[1] <= SCAN_F10;
}

static bool is_plain(KeyCode key, std::uint8_t ch) { return key.len == 1 && key.code[0] == ch; }

// Starts playing bytes as if they were typed.
static void start_playing(MacroRecorder& recorder, const std::uint8_t* bytes, int length) {
    // The length is clamped to 0..MACRO_MAX_LEN so the copy never runs past keyBuffer. A length of
    // 0 leaves playLen at 0, so GETKEY goes on reading the keyboard.
    length = std::clamp(length, 0, MACRO_MAX_LEN);
    std::memcpy(recorder.keyBuffer, bytes, static_cast<std::size_t>(length));
    recorder.keyLength = length;
    recorder.playLen = length;
    recorder.playPos = 1;
}

static void start_playing_text(MacroRecorder& recorder, const std::string& text) {
    start_playing(recorder, reinterpret_cast<const std::uint8_t*>(text.data()),
                  static_cast<int>(text.size()));
}

static void stop_playing(MacroRecorder& recorder) {
    recorder.playLen = 0;
    recorder.playPos = 0;
    recorder.keyLength = 0;
}

// Ends a recording: the keys recorded so far become the macro.
static void end_recording(Ui& ui) {
    MacroRecorder& recorder = ui.recorder;
    // recordingSlot is the function key number, 1 for F1 through 10 for F10, so slot - 1 indexes
    // the macro table. Both callers run this only while a recording is on.
    Macro& macro = ui.macros.entry[recorder.recordingSlot - 1];
    std::memcpy(macro.bytes, recorder.keyBuffer, static_cast<std::size_t>(recorder.keyLength));
    macro.length = static_cast<std::uint8_t>(recorder.keyLength);
    recorder.playPos = 0;
    recorder.recordingSlot = 0;
    recorder.playLen = 0;
}

// The next played-back key. Played bytes are never taken as macro keys.
static KeyCode play_next(MacroRecorder& recorder) {
    // A position outside 1..playLen, or a length beyond the buffer, ends playback and yields no
    // key.
    if (recorder.playPos < 1 || recorder.playPos > recorder.playLen ||
        recorder.playLen > MACRO_MAX_LEN) {
        stop_playing(recorder);
        return NO_KEY;
    }
    KeyCode key = plain_key(recorder.keyBuffer[recorder.playPos - 1]);
    ++recorder.playPos;
    // A 0 byte starts an extended key, and the byte after it is the scan code. This matches how a
    // two-byte key.code is recorded, so Home plays back from the two bytes 0 and its scan code.
    if (key.code[0] == 0) {
        if (recorder.playPos <= recorder.playLen) {
            key = extended_key(recorder.keyBuffer[recorder.playPos - 1]);
            ++recorder.playPos;
        } else {
            key = NO_KEY;  // a final lone 0
        }
    }
    // Playback stops as soon as the last byte is used, so the next GETKEY reads the keyboard
    // again.
    if (recorder.playPos > recorder.playLen) stop_playing(recorder);
    return key;
}

// Asks which function key the recording goes to: F1..F10, or Esc for none.
static int record_prompt() {
    // These are the 14 cells of row 12, columns 34..47, that the prompt covers; they are put back
    // before returning.
    Cell saved[14];
    for (int i = 0; i < 14; ++i)
        saved[i] = Cell{plat_cell_char(12, 34 + i), plat_cell_attr(12, 34 + i)};
    plat_set_color(12, 0);
    PRINTAT(12, 34, " RECORD  <F#> ");
    plat_set_color(28, 0);
    PRINTAT(12, 45, "#");
    plat_beep();

    int slot = 0;
    for (;;) {
        KeyCode key = plat_read_key();  // straight from the keyboard: no macros here
        if (is_function_key(key)) {
            // F1 gives slot 1 and F10 gives slot 10.
            slot = key.code[1] - SCAN_F1 + 1;
            plat_set_color(14, 0);
            // The slot is written over "<F#>", which starts at column 43. "<F10>" is one cell
            // wider and covers column 47.
            PRINTAT(12, 43, slot < 10 ? "<F" + std::to_string(slot) + ">" : std::string("<F10>"));
            WAITSECS(0.5);
            break;
        }
        if (is_plain(key, KEY_ESC)) break;
        // Any key other than a function key or Esc beeps; a result of length 0 carries no key and
        // is passed over.
        if (key.len != 0) plat_beep();
    }
    for (int i = 0; i < 14; ++i) {
        // The low four bits of attr are the foreground and the next three are the background, so
        // attr 31 gives colours 15 and 1.
        plat_set_color(saved[i].attr % 16, (saved[i].attr / 16) % 8);
        plat_locate(12, 34 + i);
        plat_print(std::string(1, static_cast<char>(saved[i].ch)));
    }
    return slot;
}

KeyCode GETKEY(Ui& ui) {
    MacroRecorder& recorder = ui.recorder;
    // While playing, the keyboard is not read at all, so played bytes never count as Ctrl-R,
    // Ctrl-E or macro keys.
    if (recorder.playLen > 0) return play_next(recorder);

    KeyCode key = plat_read_key();
    bool recording = recorder.recordingSlot > 0;
    // Ctrl-R is always swallowed. Outside a recording it asks for a slot; Esc gives slot 0, which
    // leaves recording off.
    if (is_plain(key, KEY_CTRL_R)) {
        if (!recording) {
            int slot = record_prompt();
            recorder.keyLength = 0;
            recorder.playPos = 0;
            recorder.recordingSlot = slot;
            recorder.playLen = 0;
        }
        return NO_KEY;
    }
    if (is_plain(key, KEY_CTRL_E)) {
        if (recording) {
            plat_beep();
            end_recording(ui);
        }
        return NO_KEY;
    }
    // A function key is never recorded: during a recording it is swallowed, so a macro cannot
    // start another macro.
    if (is_function_key(key)) {
        if (!recording) {
            const Macro& macro = ui.macros.entry[key.code[1] - SCAN_F1];
            start_playing(recorder, macro.bytes, macro.length);
            if (recorder.playLen == 0) recorder.playPos = 1;
        }
        return NO_KEY;
    }
    // Alt-D types the date, Alt-T the 12-hour time and Alt-M the 24-hour time, by playing their
    // text as keys.
    if (is_extended(key, SCAN_ALT_D) || is_extended(key, SCAN_ALT_T) ||
        is_extended(key, SCAN_ALT_M)) {
        if (!recording) {
            DateTime now = plat_now();
            if (is_extended(key, SCAN_ALT_D)) start_playing_text(recorder, DATEMACRO(now));
            if (is_extended(key, SCAN_ALT_T)) start_playing_text(recorder, TIME12MACRO(now));
            if (is_extended(key, SCAN_ALT_M)) start_playing_text(recorder, TIME24MACRO(now));
        }
        return NO_KEY;
    }
    // The recorded key is still returned, so it acts while it is being recorded. A key that would
    // overflow the buffer ends the recording without being stored.
    if (recording && key.len > 0) {
        if (recorder.keyLength + key.len <= MACRO_MAX_LEN) {
            std::memcpy(recorder.keyBuffer + recorder.keyLength, key.code, key.len);
            recorder.keyLength += key.len;
        } else {
            end_recording(ui);  // the macro is full: it keeps what fitted
            plat_beep();
        }
    }
    return key;
}

KeyCode WAITKEY(Ui& ui) {
    KeyCode key = GETKEY(ui);
    while (key.len == 0) key = GETKEY(ui);
    return key;
}

void WAITSECS(double s) {
    // A sleep on the monotonic clock: it ends across midnight too, and costs nothing.
    plat_sleep(std::min(s, 25.0));
}

static std::string two_digits(int n) {
    char text[8];
    // The % 100 keeps two digits, so 7 gives "07".
    std::snprintf(text, sizeof text, "%02d", n % 100);
    return text;
}

std::string DATEMACRO(const DateTime& now) {
    return two_digits(now.month) + "-" + two_digits(now.day) + "-" + two_digits(now.year % 100);
}

std::string TIME12MACRO(const DateTime& now) {
    // Hour 0 shows as 12 AM and hour 13 as 1 PM. "%2d" pads one-digit hours with a blank, as in "
    // 1:05 PM".
    int hour = now.hour % 12 == 0 ? 12 : now.hour % 12;
    char text[16];
    std::snprintf(text, sizeof text, "%2d:%02d %s", hour, now.minute % 100,
                  now.hour < 12 ? "AM" : "PM");
    return text;
}

std::string TIME24MACRO(const DateTime& now) {
    std::string text = two_digits(now.hour) + ":" + two_digits(now.minute);
    // The leading zero becomes a blank, so 09:30 shows as " 9:30", the way TIME12MACRO pads its
    // hour.
    if (text[0] == '0') text[0] = ' ';
    return text;
}

void SHOWINSERT(const Ui& ui) {
    // The indicator is 8 cells wide, columns 73..80 of the status line.
    plat_locate(SCREEN_ROWS, 73);
    if (ui.insertMode) {
        // On a monochrome screen the indicator shows in reverse video, since there is no red to
        // use.
        if (ISMONO(ui))
            plat_set_color(0, 7);
        else
            plat_set_color(15, 4);
        plat_print("<INSERT>");
    } else {
        plat_set_color(7, 0);
        plat_print("        ");
    }
}

// Blanks the indicator as if insert mode were off; the mode itself stays.
void HIDEINSERT(const Ui&) {
    plat_locate(SCREEN_ROWS, 73);
    plat_set_color(7, 0);
    plat_print("        ");
}
