// Fetches and compiles the program's code and makes the first run's instance
// of the program, while the terminal's large script still downloads and
// compiles: page.js takes that instance from window.ragozoFirstRun. Each
// later run gets a fresh instance from instantiate(); a retry after a failed
// download fetches the code again with fetchCode(true).
'use strict';

const codeUrl = document.getElementById('program-code').href;
const codeName = new URL(codeUrl).pathname.split('/').pop();

class LoadFailure extends Error {}

function fetchCode(again) {
  return fetch(codeUrl, again ? { cache: 'reload' } : {})
    .catch(() => {
      throw new LoadFailure(`a(z) ${codeName} fájlt nem sikerült letölteni (hálózati hiba).`);
    })
    .then((response) => {
      if (response.status === 404) {
        throw new LoadFailure(`a(z) ${codeName} fájl hiányzik a kiszolgálóról (404).`);
      }
      if (!response.ok) {
        throw new LoadFailure(`a kiszolgáló hibát adott a(z) ${codeName} fájlra (${response.status}).`);
      }
      return response.arrayBuffer();
    })
    .then(compile);
}

// Compiles the code at once, as soon as it is there: the program is small, and
// the promise of a compiling in the background would be kept waiting behind
// the long tasks of the page's other scripts.
function compile(bytes) {
  try {
    return new WebAssembly.Module(bytes);
  } catch {
    throw new LoadFailure(`a(z) ${codeName} fájl nem a program kódja.`);
  }
}

// A promise of a fresh instance of the program from the promise of its
// compiled code: its runtime is ready and main() has not run. The page gives
// it its terminal as instance.terminal before it starts main().
function instantiate(code) {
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
        createRagozo({ instantiateWasm }).then(resolve, reject);
      }),
  );
}

window.ragozoCode = fetchCode(false);
// Without ragozo.js there is nothing to make; page.js says which file failed.
if (typeof createRagozo === 'function') {
  window.ragozoFirstRun = instantiate(window.ragozoCode);
  // A failure is shown once page.js has run; until then it is not unhandled.
  window.ragozoFirstRun.catch(() => {});
}
window.ragozoCode.catch(() => {});
