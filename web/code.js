// Starts fetching and compiling the program's code while the page's other
// scripts load: page.js takes the compiled code from window.ragozoCode, and
// fetches it again with fetchCode(true) for a retry after a failed download.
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
    .then((bytes) =>
      WebAssembly.compile(bytes).catch(() => {
        throw new LoadFailure(`a(z) ${codeName} fájl nem a program kódja.`);
      }),
    );
}

window.ragozoCode = fetchCode(false);
// A failure is shown once page.js has run; until then it is not unhandled.
window.ragozoCode.catch(() => {});
