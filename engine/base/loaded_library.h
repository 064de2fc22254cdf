#pragma once
// A shared library loaded when first needed rather than at start-up, and kept for the rest of the
// process (libraries such as libcurl keep global state), with its functions looked up by name.
namespace engine::base {

class LoadedLibrary {
public:
    // By its file name (its soname, "libcurl.so.4"); loaded() is false when it is missing.
    explicit LoadedLibrary(const char* fileName);
    bool loaded() const { return handle_ != nullptr; }

    // False, with `function` null, when the library or the function is missing.
    template <typename Function>
    bool find(const char* name, Function& function) const {
        function = reinterpret_cast<Function>(symbol(name));
        return function != nullptr;
    }

private:
    void* symbol(const char* name) const;
    void* handle_;
};

}  // namespace engine::base
