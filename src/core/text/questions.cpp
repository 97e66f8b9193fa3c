/*
 * Composes text in the shared in_text buffer and either asks for a key on the message panel or
 * shows a one-line notice on the note bar. Every question goes through set_question, which blocks
 * until an allowed key is pressed; a caller may let it start a new message, or compose the opening
 * words first and have the question added to them. The start-up functions turn the answers into
 * the globals human, viewpoint, auto_save and sound_flag, which outlast the call.
 */
#include "core/text/questions.h"

#include <algorithm>
#include <string_view>

#include "core/game.h"
#include "core/screen/screen.h"
#include "core/screen/timer.h"
#include "core/text/message.h"
#include "interface/sound.h"
#include "platform/echo.h"

namespace tarvik {

// Allowed keys must be given in upper case, since the typed key is raised before it is compared.
// With clear 0 the text already in in_text stays in front of the question.
char set_question(const char* text, int clear, int n, char k1, char k2, char k3, char k4) {
    if (clear == 1) {
        in_length = 0;
        cap_flag = 0;
    }
    // Unused slots repeat k1, so a defaulted 0 is never an accepted answer: n = 2 with Y and N
    // gives Y, N, Y, Y.
    const char keys[4] = {k1, n > 1 ? k2 : k1, n > 2 ? k3 : k1, n > 3 ? k4 : k1};
    up_in_text(text);
    show_paper(paper_size[gmode]);
    fix_text_colour(1);
    text_header("");
    ragged_right();
    display(0);
    echo_panel("");
    for (;;) {
        int key = getch();
        // An extended key comes as 0 and then its code; neither half is an
        // answer (Down arrow's code is 'P', Delete's is 'S').
        if (key == 0) {
            getch();
            continue;
        }
        // For example 'y' (121) becomes 121 - 97 + 65 = 89, 'Y'.
        if (key >= 'a' && key <= 'z') key = key - 'a' + 'A';
        if (std::find(keys, keys + 4, static_cast<char>(key)) != keys + 4) {
            out_char(in_length, static_cast<char>(key));
            // A transcript shows the answer after its question.
            const char answer[3] = {'>', ' ', static_cast<char>(key)};
            platform::echo_line(std::string_view(answer, 3));
            return static_cast<char>(key);
        }
    }
}

// Only adds words to in_text, so the caller must start the message. What a and b mean depends on
// the code, and an unknown code still yields a word.
static void notice_text(i16 code, i16 a, i16 b) {
    switch (code) {
    case NOTICE_LOADING: up_in_text("Data loading....... please wait"); break;
    case NOTICE_VIEW_FROM:
        up_in_text("View from");
        p_name(a);
        break;
    case NOTICE_SAVED: up_in_text("Game data saved OK"); break;
    case NOTICE_RESTORED: up_in_text("Game data restored OK"); break;
    case NOTICE_OUT_OF_ACTION: {
        cap_flag = 1;
        p_ship_name(a);
        // An index outside the table counts as status 0 instead of reading beyond warship.
        const u8 status = (a >= 0 && a < MAX_WARSHIPS) ? warship[a].status : 0;
        up_in_text(status == SUNK ? "has sunk." : status == WRECK ? "is a rusting wreck."
                                                                  : "is out of action.");
        break;
    }
    case NOTICE_MAP_EDGE: up_in_text("Careful of the edge of the map!"); break;
    case NOTICE_SOUND_CARD:
        up_in_text("Sound card: ");
        up_in_text(a == SOUND_BLASTER       ? "SoundBlaster"
                   : a == SOUND_BLASTER_PRO ? "SoundBlaster Pro"
                                            : "none or not supported");
        break;
    case NOTICE_SOUND_MEMORY: up_in_text("Warning - not enough memory for all sound effects"); break;
    case NOTICE_NO_MOUSE: up_in_text("Warning - unable to access the Mouse"); break;
    case NOTICE_SOUND_ERROR:
        // This heading stands alone when a is no known SoundError.
        up_in_text("SoundBlaster Error:");
        switch (a) {
        case SOUND_NO_MIXER_DRIVER: up_in_text("no auxiliary driver"); break;
        case SOUND_DRIVER_FAILURE:
            up_in_text(b == 1   ? "incorrect driver version"
                       : b == 2 ? "I/O error"
                       : b == 3 ? "Interrupt failure"
                                : "driver failure");
            break;
        case SOUND_NO_VOICE_DRIVER: up_in_text("no CT-VOICE driver"); break;
        case SOUND_DMA_FAILURE: up_in_text("DMA channel failure"); break;
        case SOUND_INTERRUPT_FAILURE: up_in_text("interrupt setting failure"); break;
        case SOUND_CARD_FAILURE: up_in_text("card installation failure"); break;
        case SOUND_SETTING_MISSING:
            up_in_text(b == 1   ? "blaster environment not set"
                       : b == 2 ? "base I/O address not set"
                       : b == 3 ? "interrupt number not set"
                       : b == 4 ? "DMA channel not set"
                                : "who knows!");
            break;
        case SOUND_NO_DRIVER_ROOM: up_in_text("no room for driver"); break;
        default: break;
        }
        break;
    case NOTICE_AWAY_FROM_LAND: up_in_text("Place away from land"); break;
    case NOTICE_SECTOR_OCCUPIED: up_in_text("Sector occupied"); break;
    case NOTICE_DISCARD_REPORTS: up_in_text("Please discard some sector reports"); break;
    case NOTICE_DATA_NOT_FOUND: up_in_text("Data not found - try again"); break;
    default: up_in_text("splosh"); break;
    }
}

void show_analysis(i16 code, i16 a, i16 b) {
    draw_paper(note_size[gmode], 4);
    start_overlay();
    up_in_text("  ");
    notice_text(code, a, b);
    // The bar takes one line, so a longer notice is cut at the line length of the current graphics
    // mode.
    in_length = std::min<i16>(in_length, line_len[gmode]);
    char text[IN_TEXT_SIZE + 1];
    std::copy(in_text, in_text + in_length, text);
    // in_text has no terminator, so the copy adds one; its extra element leaves room even for a
    // full 400 characters.
    text[in_length] = '\0';
    note_bar(text, 0, 14);
    // NOTICE_LOADING (1) and NOTICE_VIEW_FROM (2) lie below 51 and return without a pause.
    if (code >= NOTICE_SAVED) time_delay(3);
}

// On entry human must hold each side's flagship, because a computer side's entry is overwritten
// here. An offer other than 1 skips the restore question.
void init_scenario(i16* restore, int offer) {
    *restore = 0;
    auto_save = 0;
    if (offer == 1 && set_question("Restore a saved game (Y/N):", 1, 2, 'Y', 'N') == 'Y') {
        *restore = 1;
        return;  // the other settings come from the saved game
    }
    // A side's flagship is remembered only when the computer takes it over;
    // 255 otherwise, so that the round loop watches the first force it finds.
    u16 remembered[2] = {NONE, NONE};
    for (int nation = 1; nation >= 0; --nation) {
        start_overlay();
        up_in_text("Do you want a human to play");
        p_admiral(static_cast<i16>(nation));
        if (set_question(" (Y/N):", 0, 2, 'Y', 'N') == 'N') {
            // The flagship must be copied before NONE replaces it, or the viewpoint below would
            // have nothing to use.
            remembered[nation] = human[nation];
            human[nation] = NONE;
        }
    }
    // Only a battle without human players needs a viewpoint. With flagships 3 and 9 both handed to
    // the computer, Y gives viewpoint 3 and N gives 9.
    if (human[0] == NONE && human[1] == NONE) {
        start_overlay();
        up_in_text("View the battle from the");
        p_nation(0);
        if (set_question("flagship (Y/N):", 0, 2, 'Y', 'N') == 'Y') {
            viewpoint = static_cast<i16>(remembered[0]);
        } else {
            start_overlay();
            up_in_text("The battle will be shown from the viewpoint of the");
            p_nation(1);
            up_in_text("flagship.");
            show_overlay("  ");
            // No key is awaited here, so the pause is what keeps the text up before the next
            // question replaces it.
            time_delay(3);
            viewpoint = static_cast<i16>(remembered[1]);
        }
    } else {
        viewpoint = NONE;
    }
    // With auto_save at 1, save_game writes without first asking for S or X.
    if (set_question("Save off the game data every 1/2 hour (Y/N):", 1, 2, 'Y', 'N') == 'Y')
        auto_save = 1;
}

void sound_question() {
    const char key = set_question(
        "Do you have a sound card fitted - (S)oundBlaster, SoundBlaster (P)ro, or neither "
        "(S,P,N):",
        1, 3, 'S', 'P', 'N');
    // set_question returns only S, P or N here, so the last case is always N.
    sound_flag = key == 'S' ? SOUND_BLASTER : key == 'P' ? SOUND_BLASTER_PRO : NO_SOUND_CARD;
}

}  // namespace tarvik
