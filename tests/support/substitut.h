// Installs a test double behind one of the program's doors (the platform
// layer, the dialogs) for the life of the object, and puts back the one it
// replaced.
#pragma once

#include <memory>

template <typename Interface, typename Double>
class Substitut {
public:
    using Definit = std::unique_ptr<Interface> (*)(std::unique_ptr<Interface>);
    explicit Substitut(Definit definit) : definit_(definit)
    {
        auto d = std::make_unique<Double>();
        double_ = d.get();
        remplace_ = definit_(std::move(d));
    }
    ~Substitut() { definit_(std::move(remplace_)); }
    Substitut(const Substitut &) = delete;
    Substitut &operator=(const Substitut &) = delete;

    Double *operator->() const { return double_; }
    Double &operator*() const { return *double_; }

private:
    Definit definit_;
    Double *double_ = nullptr;
    std::unique_ptr<Interface> remplace_;
};
