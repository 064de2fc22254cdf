// A localStorage for the tests under Node, which has none: the browser's calls, kept in memory for
// one run (string keys and values, null for a missing key). Passed to the linker with --pre-js.
if (typeof globalThis.localStorage === "undefined") {
  const items = new Map();
  globalThis.localStorage = {
    getItem: (key) => (items.has(String(key)) ? items.get(String(key)) : null),
    setItem: (key, value) => { items.set(String(key), String(value)); },
    removeItem: (key) => { items.delete(String(key)); },
    clear: () => { items.clear(); },
    key: (index) => (index < items.size ? Array.from(items.keys())[index] : null),
    get length() { return items.size; },
  };
}
