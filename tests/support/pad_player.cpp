/*
 * Plays the game through a text file: the constructor puts the file's path in the game's
 * environment, and send() appends one command a line to it. The choosing methods press a button
 * and then let the game_session wait for the screen, so its time limits and failure reports apply
 * here too. The session is held by reference and must outlive the player.
 */
#include "support/pad_player.h"

#include <fstream>

#include "support/screens.h"

namespace kx {

pad_player::pad_player(game_session &game) : game_(game), file_(game.box.path("pad-input"))
{
    write_file(file_, "");
    game_.box.env["KESTRIX_TEST_PAD"] = file_;
}

void pad_player::send(const std::string &line)
{
    std::ofstream out(file_, std::ios::app);
    out << line << "\n";
    out.flush();
    // Checked after the flush, since a buffered write may fail only there. The failure is recorded
    // and the test goes on.
    if (!out)
        ADD_FAILURE() << "the controller input " << file_ << " took no line '" << line << "'";
}

image pad_player::choose(const std::string &button, const std::string &kind, double timeout)
{
    press(button);
    return game_.wait_for_screen(kind, timeout);
}

image pad_player::choose_row(const std::string &button, const std::string &kind, double y, double timeout)
{
    press(button);
    return game_.wait_for_menu(kind, y, menu_rows(kind), timeout);
}

image pad_player::walk(const std::string &kind, const std::string &button, std::initializer_list<double> rows)
{
    image img;
    for (double y : rows)
        img = choose_row(button, kind, y, 10.0);
    return img;
}

image pad_player::to_main_menu()
{
    press("b");  // the intro takes Cancel from its first frame on
    game_.wait_for("title", [](const image &i) { return title_picture(i) || screen_kind(i) == "main menu"; }, 20.0);
    return game_.wait_for_menu("main menu", 20.0, MAIN_ROWS, 30.0);
}

std::string config_value_in(const std::string &config, const std::string &section, const std::string &key)
{
    const size_t start = config.find("[" + section + "]");
    if (start == std::string::npos)
        return "";
    // The search begins at the header's own '[', so it cannot stop at the newline before it; the
    // last section runs to the end of the text.
    const size_t end = config.find("\n[", start);
    return config_value(config.substr(start, end == std::string::npos ? std::string::npos : end - start), key);
}

}  // namespace kx
