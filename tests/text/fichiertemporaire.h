// A scratch folder for one test, removed afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

class DossierTemporaire {
public:
    // Two random numbers in the name make a clash between tests unlikely. The folder is created at
    // once, and create_directories throws if it cannot be.
    DossierTemporaire()
    {
        std::random_device alea;
        chemin_ = std::filesystem::temp_directory_path() /
                  ("velarcane-test-" + std::to_string(alea()) + std::to_string(alea()));
        std::filesystem::create_directories(chemin_);
    }
    ~DossierTemporaire()
    {
        // The error_code overload keeps the destructor from throwing; when removal fails, the
        // folder is left behind.
        std::error_code ec;
        std::filesystem::remove_all(chemin_, ec);
    }
    DossierTemporaire(const DossierTemporaire &) = delete;
    DossierTemporaire &operator=(const DossierTemporaire &) = delete;

    std::string Chemin(const std::string &nom) const { return (chemin_ / nom).string(); }

    std::string Ecrit(const std::string &nom, const std::string &octets) const
    {
        const std::string c = Chemin(nom);
        // An existing file is truncated. The temporary stream closes at the end of the statement,
        // so the bytes are on disk when the path is returned.
        std::ofstream(c, std::ios::binary | std::ios::trunc) << octets;
        return c;
    }

private:
    std::filesystem::path chemin_;
};
