// Reading a PDF back as a person's tools would: its text through pdftotext, its pages as
// pixels through pdftoppm.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace worksheets::testing {

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::string RunCommand(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// The text of one page (from 1), laid out as on the page.
inline std::string PdfPageText(const std::filesystem::path& pdf, int page) {
    const std::string p = std::to_string(page);
    return RunCommand("pdftotext -layout -f " + p + " -l " + p + " '" + pdf.string() + "' -");
}

inline int PdfPageCount(const std::filesystem::path& pdf) {
    std::istringstream info(RunCommand("pdfinfo '" + pdf.string() + "'"));
    std::string line;
    while (std::getline(info, line))
        if (line.rfind("Pages:", 0) == 0) return std::stoi(line.substr(6));
    return 0;
}

// What is wrong with the page footers, or empty: a document of N > 1 pages says "Page i of N" at
// the foot of each page i and no other page number; a one-page document says none.
inline std::string PageFooterProblems(const std::filesystem::path& pdf) {
    const int count = PdfPageCount(pdf);
    if (count < 1) return "no pages";
    std::string problems;
    for (int page = 1; page <= count; ++page) {
        const std::string text = PdfPageText(pdf, page);
        const std::string wanted = "Page " + std::to_string(page) + " of " + std::to_string(count);
        const size_t at = text.find("Page ");
        const bool numbered = at != std::string::npos && text.find(" of ", at) != std::string::npos;
        if (count > 1 && text.find(wanted) == std::string::npos)
            problems += "page " + std::to_string(page) + " lacks \"" + wanted + "\"; ";
        else if (count == 1 && numbered)
            problems += "a one-page document is numbered; ";
        else if (count > 1 &&
                 text.find("Page ", text.find(wanted) + wanted.size()) != std::string::npos)
            problems += "page " + std::to_string(page) + " has a second page number; ";
    }
    return problems;
}

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;  // RGB, row by row
    Rgb at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 3;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
};

// One page (from 1) at `dpi`, as pdftoppm draws it.
inline Image RenderPdfPage(const std::filesystem::path& pdf, int page, int dpi) {
    const std::string p = std::to_string(page);
    const std::filesystem::path prefix = pdf.parent_path() / ("page" + p);
    RunCommand("pdftoppm -r " + std::to_string(dpi) + " -f " + p + " -l " + p + " -singlefile '" +
               pdf.string() + "' '" + prefix.string() + "'");
    const std::string ppm = ReadFile(prefix.string() + ".ppm");
    Image image;
    std::istringstream header(ppm);
    std::string magic;
    int max_value = 0;
    header >> magic >> image.width >> image.height >> max_value;
    if (magic != "P6" || max_value != 255) return {};
    const size_t start = static_cast<size_t>(header.tellg()) + 1;
    image.pixels.assign(ppm.begin() + static_cast<std::ptrdiff_t>(start), ppm.end());
    if (image.pixels.size() != static_cast<size_t>(image.width) * image.height * 3) return {};
    return image;
}

}  // namespace worksheets::testing
