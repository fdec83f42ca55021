#pragma once

#include "TerminalRecording.h"
#include "pravidla/NahodnyZdroj.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Captures everything written to std::cout while it lives.
class CoutCapture {
public:
    CoutCapture() : m_old(std::cout.rdbuf(m_buffer.rdbuf())) {}
    ~CoutCapture() { std::cout.rdbuf(m_old); }
    CoutCapture(const CoutCapture&) = delete;
    CoutCapture& operator=(const CoutCapture&) = delete;

    /// Everything written so far.
    std::string text() const { return m_buffer.str(); }
    /// Forgets what was written so far.
    void clear() { m_buffer.str(""); }

private:
    std::ostringstream m_buffer;
    std::streambuf* m_old;
};

// Feeds std::cin from a script while it lives; end of the script is end of input.
class CinScript {
public:
    explicit CinScript(const std::string& text) : m_buffer(text), m_old(std::cin.rdbuf(m_buffer.rdbuf()))
    {
        std::cin.clear();
    }
    ~CinScript()
    {
        std::cin.rdbuf(m_old);
        std::cin.clear();
    }
    CinScript(const CinScript&) = delete;
    CinScript& operator=(const CinScript&) = delete;

    /// What the program has not read yet.
    std::string rest()
    {
        std::streampos pos = m_buffer.tellg();
        std::string all = m_buffer.str();
        return pos < 0 ? std::string() : all.substr(static_cast<std::size_t>(pos));
    }

private:
    std::istringstream m_buffer;
    std::streambuf* m_old;
};

// Scripts the faces of the next throws: every die throw takes the next face of the script.
// Reseeds are counted and change nothing; running out of faces fails the test.
class ScriptedDice {
public:
    explicit ScriptedDice(std::initializer_list<int> faces = {}) : m_state(std::make_shared<State>())
    {
        m_state->faces.assign(faces.begin(), faces.end());
        auto state = m_state;
        NahodnyZdroj::nastavTestovaci(
            [state] {
                if (state->next >= state->faces.size()) {
                    ADD_FAILURE() << "ScriptedDice: no face left for throw " << state->next + 1;
                    ++state->next;
                    return 1;
                }
                return state->faces[state->next++];
            },
            [state] { ++state->reseeds; });
    }
    ~ScriptedDice() { NahodnyZdroj::obnovVychozi(); }
    ScriptedDice(const ScriptedDice&) = delete;
    ScriptedDice& operator=(const ScriptedDice&) = delete;

    /// Appends faces to the script.
    void add(std::initializer_list<int> faces)
    {
        m_state->faces.insert(m_state->faces.end(), faces.begin(), faces.end());
    }
    /// Number of numbers drawn so far.
    std::size_t drawn() const { return m_state->next; }
    /// Number of faces not yet drawn.
    std::size_t left() const
    {
        return m_state->next >= m_state->faces.size() ? 0 : m_state->faces.size() - m_state->next;
    }
    /// Number of reseeds (die constructions) so far.
    int reseeds() const { return m_state->reseeds; }

private:
    struct State {
        std::vector<int> faces;
        std::size_t next = 0;
        int reseeds = 0;
    };
    std::shared_ptr<State> m_state;
};

// The lines of `text`, without their line ends.
inline std::vector<std::string> radky(const std::string& text)
{
    std::istringstream vstup(text);
    std::vector<std::string> vysledek;
    for (std::string radek; std::getline(vstup, radek);) {
        vysledek.push_back(radek);
    }
    return vysledek;
}

// The whole of `soubor`, byte for byte; empty when it cannot be read.
inline std::string obsah(const std::filesystem::path& soubor)
{
    std::ifstream vstup(soubor, std::ios::binary);
    std::stringstream text;
    text << vstup.rdbuf();
    return text.str();
}

// Writes `text` as the whole of `soubor`, byte for byte.
inline void zapisSoubor(const std::filesystem::path& soubor, const std::string& text)
{
    std::ofstream vystup(soubor, std::ios::binary | std::ios::trunc);
    vystup << text;
}

// `bajty` with escape bytes, carriage returns and bytes above 127 spelt out (ESC, \r, \xB4),
// readable in a failure message.
inline std::string viditelne(const std::string& bajty)
{
    std::string text;
    for (char c : bajty) {
        if (c == '\x1b') {
            text += "ESC";
        } else if (c == '\r') {
            text += "\\r";
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            const char* cislice = "0123456789ABCDEF";
            text += std::string("\\x") + cislice[(static_cast<unsigned char>(c) >> 4) & 15] +
                    cislice[static_cast<unsigned char>(c) & 15];
        } else {
            text += c;
        }
    }
    return text;
}

// How often `hledany` stands in `text`.
inline std::size_t pocetVyskytu(const std::string& text, const std::string& hledany)
{
    std::size_t pocet = 0;
    for (std::size_t kde = text.find(hledany); kde != std::string::npos; kde = text.find(hledany, kde + 1)) {
        ++pocet;
    }
    return pocet;
}
