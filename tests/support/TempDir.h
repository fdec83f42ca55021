#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

// A fresh, empty folder for one test, removed with everything in it when the object goes.
// Its name holds the process id, a count of the folders made by this process and the test's
// name, so two builds running their suites at once, or two folders of one test, never meet.
class TempDir {
public:
    TempDir()
    {
        static unsigned pocet = 0;
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string nazev = "tarvino-" + std::to_string(::getpid()) + "-" + std::to_string(++pocet);
        if (test != nullptr) {
            nazev += std::string("-") + test->test_suite_name() + "." + test->name();
        }
        // Typed and parameterised tests carry a '/' in their names.
        for (char& znak : nazev) {
            znak = znak == '/' ? '_' : znak;
        }
        m_cesta = std::filesystem::temp_directory_path() / nazev;
        std::filesystem::remove_all(m_cesta);
        std::filesystem::create_directories(m_cesta);
    }
    ~TempDir()
    {
        std::error_code chyba;
        if (!m_predchozi.empty()) {
            std::filesystem::current_path(m_predchozi, chyba);
        }
        std::filesystem::remove_all(m_cesta, chyba);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// The folder itself.
    const std::filesystem::path& cesta() const { return m_cesta; }
    /// The path of `nazev` inside the folder.
    std::string soubor(const std::string& nazev) const { return (m_cesta / nazev).string(); }
    /// Makes the folder the current one; the one before is current again when the object goes.
    void vstup()
    {
        if (m_predchozi.empty()) {
            m_predchozi = std::filesystem::current_path();
        }
        std::filesystem::current_path(m_cesta);
    }

private:
    std::filesystem::path m_cesta;
    std::filesystem::path m_predchozi;
};
