// The program's code: fetched and compiled once (again after a failed
// download), and a fresh instance of the program made from it for every run.
// ragozo.js, a classic script that runs before the page's own, defines
// createRagozo(); the code's address is that of the link that has begun to
// download it while the page is parsed.

export class LoadFailure extends Error {}

// Whether ragozo.js has run: without it there is nothing to make.
export function programScriptLoaded() {
  return typeof globalThis.createRagozo === 'function';
}

// A promise of the compiled code, rejected with a LoadFailure that names the
// file and what went wrong.
export function fetchCode(again) {
  const url = document.getElementById('program-code').href;
  const name = new URL(url).pathname.split('/').pop();
  return fetch(url, again ? { cache: 'reload' } : {})
    .catch(() => {
      throw new LoadFailure(`a(z) ${name} fájlt nem sikerült letölteni (hálózati hiba).`);
    })
    .then((response) => {
      if (response.status === 404) {
        throw new LoadFailure(`a(z) ${name} fájl hiányzik a kiszolgálóról (404).`);
      }
      if (!response.ok) {
        throw new LoadFailure(`a kiszolgáló hibát adott a(z) ${name} fájlra (${response.status}).`);
      }
      return response.arrayBuffer();
    })
    .then((bytes) => compile(bytes, name));
}

// Compiles the code at once, as soon as it is there: the program is small, and
// the promise of a compiling in the background would be kept waiting behind
// the long tasks of the page's other scripts.
function compile(bytes, name) {
  try {
    return new WebAssembly.Module(bytes);
  } catch {
    throw new LoadFailure(`a(z) ${name} fájl nem a program kódja.`);
  }
}

// A promise of a fresh instance of the program from the promise of its
// compiled code: its runtime is ready and main() has not run. The page gives
// it its terminal as instance.terminal before it starts main().
export function instantiate(code) {
  return code.then(
    (module) =>
      new Promise((resolve, reject) => {
        // At once rather than in a later task, which long tasks of the
        // page would hold back.
        const instantiateWasm = (imports, receiveInstance) => {
          try {
            receiveInstance(new WebAssembly.Instance(module, imports));
          } catch (error) {
            reject(error);
          }
          return {};
        };
        globalThis.createRagozo({ instantiateWasm }).then(resolve, reject);
      }),
  );
}

// Starts main() of `program` (ccall's async mode: the program pauses while it
// waits for a key): a promise of its exit status. The program ends by
// exiting, which rejects main's promise with an ExitStatus holding the
// status; a return from main would give it directly.
export function runMain(program) {
  const main = new Promise((resolve) => resolve(program.ccall('main', 'number', [], [], { async: true })));
  return main.then(
    (status) => status,
    (error) => {
      if (error && error.name === 'ExitStatus') {
        return error.status;
      }
      throw error;
    },
  );
}
