// Makes the README's and the manual page's sections on the keys, the messages
// and the file format from the one file each that holds them, so that the two
// never disagree.
//
//   make_docs readme README DOCS                 rewrites README's sections
//   make_docs check-readme README DOCS           fails if they are out of date
//   make_docs man TEMPLATE OUTPUT DOCS           writes the manual page
//
// DOCS is the folder of keys.tsv and messages.tsv, which hold one row a line
// with its fields split by tabs and lines starting with # as comments, and of
// file_format.md, one paragraph. Of keys.tsv's fields the third, which keys
// the windows bind, is for the tests, and is only checked here. A README section runs from a line starting
// "<!-- begin NAME" to the line "<!-- end NAME -->"; in the manual page's
// template the line '.\" generated: NAME' stands for it.
#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Row {
    int Line;
    std::vector<std::string> Fields;
};

struct Table {
    std::string File;
    std::vector<Row> Rows;
};

const std::array<std::string, 4> Windows {"main", "details", "table", "preview"};

// Characters beyond ASCII that the sources use, by their names in roff, so
// the page stays ASCII and renders alike everywhere.
const std::map<std::string, std::string> RoffNames {
    {"\u00D7", "\\(mu"}, {"\u0394", "\\(*D"}, {"\u00B7", "\\(pc"}, {"\u2026", "..."}, {"\u2260", "\\(!="}};

std::string ReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::vector<std::string> Split(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);)
        parts.push_back(part);
    return parts;
}

Table ReadTable(const std::string &path, std::size_t columns)
{
    Table table {path, {}};
    int line = 0;
    for (const std::string &text : Split(ReadFile(path), '\n')) {
        ++line;
        if (text.empty() || text[0] == '#')
            continue;
        const std::string where = path + ":" + std::to_string(line) + ": ";
        std::vector<std::string> fields = Split(text, '\t');
        if (fields.size() != columns)
            throw std::runtime_error(where + std::to_string(fields.size()) + " fields where " + std::to_string(columns)
                                     + " are wanted");
        if (std::find(fields.begin(), fields.end(), "") != fields.end())
            throw std::runtime_error(where + "an empty field");
        table.Rows.push_back({line, fields});
    }
    return table;
}

// The windows a key works in, in the order of Windows.
std::vector<std::string> WindowsOf(const Table &table, const Row &row)
{
    const std::string &field = row.Fields[1];
    if (field == "all")
        return {Windows.begin(), Windows.end()};
    const std::vector<std::string> named = Split(field, ' ');
    for (const std::string &name : named)
        if (name.empty() || std::find(Windows.begin(), Windows.end(), name) == Windows.end())
            throw std::runtime_error(table.File + ":" + std::to_string(row.Line) + ": no window named '" + name + "'");
    std::vector<std::string> windows;
    for (const std::string &window : Windows)
        if (std::find(named.begin(), named.end(), window) != named.end())
            windows.push_back(window);
    return windows;
}

// The keys of a row that its windows bind, in its third field: yes (all
// of those in its first field, split by ", "), no, or some of them.
void CheckBound(const Table &table, const Row &row)
{
    const std::string &field = row.Fields[2];
    if (field == "yes" || field == "no")
        return;
    const std::vector<std::string> keys = Split(row.Fields[0], ',');
    for (std::string key : Split(field, ',')) {
        key.erase(0, key.find_first_not_of(' '));
        const bool listed = std::any_of(keys.begin(), keys.end(), [&](std::string one) {
            one.erase(0, one.find_first_not_of(' '));
            return one == key;
        });
        if (!listed)
            throw std::runtime_error(table.File + ":" + std::to_string(row.Line) + ": '" + key
                                     + "' is bound, but is no key of the row");
    }
}

// --- README (Markdown) ---

std::string MarkdownCell(const std::string &text)
{
    std::string cell;
    for (char c : text)
        cell += c == '|' ? std::string("\\|") : std::string(1, c);
    return cell;
}

std::string ReadmeKeys(const Table &keys)
{
    std::string out = "| key or mouse | does |";
    for (const std::string &window : Windows)
        out += " " + window + " |";
    out += "\n|---|---|";
    for (std::size_t i = 0; i < Windows.size(); ++i)
        out += ":-:|";
    out += "\n";
    for (const Row &row : keys.Rows) {
        const std::vector<std::string> in = WindowsOf(keys, row);
        out += "| " + MarkdownCell(row.Fields[0]) + " | " + MarkdownCell(row.Fields[3]) + " |";
        for (const std::string &window : Windows)
            out += std::find(in.begin(), in.end(), window) != in.end() ? " \u2713 |" : " |";
        out += "\n";
    }
    return out;
}

std::string ReadmeMessages(const Table &messages)
{
    std::string out = "| message | shown in | meaning |\n|---|---|---|\n";
    for (const Row &row : messages.Rows)
        out += "| " + MarkdownCell(row.Fields[1]) + " | " + MarkdownCell(row.Fields[0]) + " | "
            + MarkdownCell(row.Fields[2]) + " |\n";
    return out;
}

// README with the body of section name, between its marker lines, replaced.
std::string ReplaceSection(const std::string &readme, const std::string &name, const std::string &body)
{
    const std::size_t begin = readme.find("<!-- begin " + name);
    const std::string endMarker = "<!-- end " + name + " -->";
    const std::size_t end = readme.find("\n" + endMarker + "\n");
    if (begin == std::string::npos || end == std::string::npos || end < begin)
        throw std::runtime_error("README: no section between '<!-- begin " + name + "' and '" + endMarker + "'");
    const std::size_t bodyStart = readme.find('\n', begin) + 1;
    return readme.substr(0, bodyStart) + body + readme.substr(end + 1);
}

// --- Manual page (roff) ---

// Markdown's **bold**, *italic* and `literal` as roff fonts, in a text set in
// font base (R or B). Backslashes are escaped, and within literals and keys,
// where a dash is a minus sign, so are dashes.
std::string Roff(const std::string &text, char base, bool dashesAreMinus = false)
{
    const std::string back = std::string("\\f") + base;
    std::string out;
    bool bold = false, italic = false, literal = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '`') {
            literal = !literal;
            out += literal ? "\\fB" : back;
        } else if (literal) {
            out += c == '\\' ? "\\e" : c == '-' ? "\\-" : std::string(1, c);
        } else if (c == '*' && i + 1 < text.size() && text[i + 1] == '*') {
            bold = !bold;
            out += bold ? "\\fB" : back;
            ++i;
        } else if (c == '*' && i + 1 < text.size() && text[i + 1] != ' ' && !italic) {
            italic = true;
            out += "\\fI";
        } else if (c == '*' && italic) {
            italic = false;
            out += back;
        } else if (c == '\\') {
            out += "\\e";
        } else if (c == '-' && dashesAreMinus) {
            out += "\\-";
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            std::size_t length = 1;
            while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
                ++length;
            const auto name = RoffNames.find(text.substr(i, length));
            if (name == RoffNames.end())
                throw std::runtime_error("no roff name for '" + text.substr(i, length) + "' in: " + text);
            out += name->second;
            i += length - 1;
        } else {
            out += c;
        }
    }
    // A line that starts with a dot or an apostrophe would be read as a request.
    return !out.empty() && (out[0] == '.' || out[0] == '\'') ? "\\&" + out : out;
}

std::string Sentence(const std::string &text)
{
    std::string out = text;
    out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out + ".";
}

// "every window", "the main window", "the main and details windows", ...
std::string WindowsPhrase(const std::vector<std::string> &windows)
{
    if (windows.size() == Windows.size())
        return "every window";
    std::string phrase = "the ";
    for (std::size_t i = 0; i < windows.size(); ++i)
        phrase += (i == 0 ? "" : i + 1 == windows.size() ? " and " : ", ") + windows[i];
    return phrase + (windows.size() == 1 ? " window" : " windows");
}

// The keys under a heading for each set of windows, in the order each set
// first comes in the table.
std::string ManKeys(const Table &keys)
{
    std::vector<std::pair<std::string, std::string>> groups;
    for (const Row &row : keys.Rows) {
        const std::string heading = "In " + WindowsPhrase(WindowsOf(keys, row));
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto &g) { return g.first == heading; });
        if (group == groups.end())
            group = groups.insert(groups.end(), {heading, ""});
        group->second += ".TP\n\\fB" + Roff(row.Fields[0], 'B', true) + "\\fR\n" + Roff(Sentence(row.Fields[3]), 'R')
            + "\n";
    }
    std::string out;
    for (const auto &[heading, body] : groups)
        out += ".SS \"" + heading + "\"\n" + body;
    return out;
}

std::string ManMessages(const Table &messages)
{
    std::string out;
    std::string shown;
    for (const Row &row : messages.Rows) {
        if (row.Fields[0] != shown) {
            shown = row.Fields[0];
            out += ".SS \"In " + Roff(shown, 'B') + "\"\n";
        }
        out += ".TP\n\\fB" + Roff(row.Fields[1], 'B') + "\\fR\n" + Roff(Sentence(row.Fields[2]), 'R') + "\n";
    }
    return out;
}

std::string ReplaceMarker(const std::string &page, const std::string &name, const std::string &body)
{
    const std::string marker = ".\\\" generated: " + name + "\n";
    const std::size_t at = page.find(marker);
    if (at == std::string::npos)
        throw std::runtime_error("manual page template: no line '" + marker.substr(0, marker.size() - 1) + "'");
    return page.substr(0, at) + body + page.substr(at + marker.size());
}

// What the sections are made from.
struct Sources {
    Table Keys;
    Table Messages;
    std::string FileFormat;
};

Sources ReadSources(const std::string &folder)
{
    Sources sources {ReadTable(folder + "/keys.tsv", 4), ReadTable(folder + "/messages.tsv", 3),
                     ReadFile(folder + "/file_format.md")};
    for (const Row &row : sources.Keys.Rows)
        CheckBound(sources.Keys, row);
    return sources;
}

std::string ManParagraph(const std::string &text)
{
    std::string out;
    for (const std::string &line : Split(text, '\n'))
        out += Roff(line, 'R') + "\n";
    return out;
}

std::string Readme(const std::string &readme, const Sources &sources)
{
    std::string out = ReplaceSection(readme, "keys", ReadmeKeys(sources.Keys));
    out = ReplaceSection(out, "messages", ReadmeMessages(sources.Messages));
    return ReplaceSection(out, "format", sources.FileFormat);
}

std::string Man(const std::string &page, const Sources &sources)
{
    std::string out = ReplaceMarker(page, "keys", ManKeys(sources.Keys));
    out = ReplaceMarker(out, "messages", ManMessages(sources.Messages));
    return ReplaceMarker(out, "format", ManParagraph(sources.FileFormat));
}

int Run(const std::vector<std::string> &args)
{
    if (args.size() == 3 && args[0] == "readme") {
        WriteFile(args[1], Readme(ReadFile(args[1]), ReadSources(args[2])));
        return 0;
    }
    if (args.size() == 3 && args[0] == "check-readme") {
        if (Readme(ReadFile(args[1]), ReadSources(args[2])) == ReadFile(args[1]))
            return 0;
        std::cerr << args[1] << " is out of date with the files in " << args[2]
                  << ".\nMake it again with: cmake --build build --target readme\n";
        return 1;
    }
    if (args.size() == 4 && args[0] == "man") {
        WriteFile(args[2], Man(ReadFile(args[1]), ReadSources(args[3])));
        return 0;
    }
    std::cerr << "usage: make_docs readme|check-readme README DOCS\n"
                 "       make_docs man TEMPLATE OUTPUT DOCS\n";
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    try {
        return Run({argv + 1, argv + argc});
    } catch (const std::exception &error) {
        std::cerr << "make_docs: " << error.what() << "\n";
        return 1;
    }
}
