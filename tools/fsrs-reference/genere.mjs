// Writes the reference table the training scheduler is checked against:
// review histories played through ts-fsrs 5.4.2 at its default parameters,
// without fuzz and without same-day learning steps, at several desired
// retentions. A development tool only: nothing of it is built or shipped.
//
//   mkdir -p /tmp/fsrs-npm && cd /tmp/fsrs-npm && npm install ts-fsrs@5.4.2
//   NODE_PATH=/tmp/fsrs-npm/node_modules node genere.mjs > ../../tests/entrainement/reference-fsrs.csv
//
// One line per answer: history;retention;answer number;day of the answer
// (from day 0);right (1) or wrong (0);stability;difficulty;interval in days.
import { createRequire } from 'node:module';
const require = createRequire(import.meta.url);
const { fsrs, generatorParameters, createEmptyCard, Rating } = require('ts-fsrs');

// A small fixed generator, so that the table is the same at every run.
let graine = 20261213;
function hasard() {
  graine = (graine * 1103515245 + 12345) % 2147483648;
  return graine / 2147483648;
}

const jour0 = Date.UTC(2026, 0, 1, 9);
const jourDe = (n) => new Date(jour0 + n * 864e5);

// Each history: a list of [days after the due date (negative: early), right].
const histoires = [
  [[0, 1], [0, 1], [0, 1], [0, 1], [0, 1], [0, 1]],
  [[0, 1], [0, 1], [-13, 1]],              // third answer one day after the second
  [[0, 0], [0, 1], [0, 0], [0, 1], [0, 1]],
  [[0, 1], [0, 1], [0, 0], [0, 1], [0, 1]],
  [[0, 1], [-3, 1], [-1, 1], [0, 1]],
  [[0, 1], [5, 1], [30, 0], [0, 1]],
];
for (let i = 0; i < 24; ++i) {
  const h = [];
  const longueur = 3 + Math.floor(hasard() * 10);
  for (let k = 0; k < longueur; ++k) {
    const decalage = hasard() < 0.2 ? -Math.floor(hasard() * 5) : hasard() < 0.2 ? Math.floor(hasard() * 20) : 0;
    h.push([decalage, hasard() < 0.85 ? 1 : 0]);
  }
  histoires.push(h);
}

const lignes = ['# histoire;retention;reponse;jour;juste;stabilite;difficulte;intervalle'];
for (const retention of [0.8, 0.85, 0.9, 0.95]) {
  const f = fsrs(generatorParameters({ enable_fuzz: false, enable_short_term: false, request_retention: retention }));
  histoires.forEach((h, n) => {
    let carte = createEmptyCard(jourDe(0));
    let jour = 0;
    h.forEach(([decalage, juste], k) => {
      // From the previous answer's due date, never before its day.
      if (k > 0)
        jour = Math.max(jour, jour + carte.scheduled_days + decalage);
      carte = f.next(carte, jourDe(jour), juste ? Rating.Good : Rating.Again).card;
      lignes.push([n, retention, k + 1, jour, juste, carte.stability, carte.difficulty, carte.scheduled_days].join(';'));
    });
  });
}
console.log(lignes.join('\n'));
