// Under Node, which has no localStorage, the settings store's localStorage back-end keeps each entry
// in the file its key names (the key is the settings file's path): a headless run under Node writes
// the same settings file, and moves a corrupt one aside to the same name, as the desktop game does.
// Passed to the linker with --pre-js; a page has its real localStorage and never sees this.
if (typeof globalThis.localStorage === "undefined" && typeof require === "function") {
  const fs = require("fs");
  globalThis.localStorage = {
    getItem(key) {
      try {
        return fs.readFileSync(String(key), "utf8");
      } catch (error) {
        if (error.code === "ENOENT") return null;
        throw error;
      }
    },
    setItem(key, value) {
      // Whole or not at all, as setItem is: a temp file beside it, flushed, renamed over it.
      const file = String(key);
      const temp = file + ".tmp";
      const fd = fs.openSync(temp, "w", 0o644);
      try {
        fs.writeSync(fd, String(value));
        fs.fsyncSync(fd);
      } finally {
        fs.closeSync(fd);
      }
      fs.renameSync(temp, file);
    },
    removeItem(key) {
      try {
        fs.unlinkSync(String(key));
      } catch (error) {
        if (error.code !== "ENOENT") throw error;
      }
    },
  };
}
