// The texts of the forecast, in Luganda and Kiswahili.
'use strict';

TindoI18n.add('forecast', {
  'What your total balance will look like over the next {days} days': {
    lg: 'Ensimbi zo zonna bwe zinaaba mu nnaku {days} ezijja',
    sw: 'Salio lako lote litakavyokuwa katika siku {days} zijazo',
  },
  'at this pace your money runs out around {date}.': {
    lg: "bw'ogenda bw'otyo, ensimbi zo zinaggwaawo nga {date}.",
    sw: 'kwa mwendo huu pesa zako zitaisha karibu {date}.',
  },
  'on {date}': { lg: 'ku {date}', sw: 'tarehe {date}' },
  'In {days} days': { lg: 'Mu nnaku {days}', sw: 'Baada ya siku {days}' },
  'then {balance}': { lg: 'olwo {balance}', sw: 'kisha {balance}' },
  'No bills or expected payments in the next {days} days.': {
    lg: 'Tewali bisale oba nsimbi zisuubirwa mu nnaku {days} eziddako.',
    sw: 'Hakuna bili wala malipo yanayotarajiwa katika siku {days} zijazo.',
  },
  'Count money owed to me': { lg: "Bala ensimbi ze mbanja", sw: 'Hesabu pesa ninazodai' },
  'Heads up:': { lg: 'Weegendereze:', sw: 'Tahadhari:' },
  'What if:': { lg: 'Singa:', sw: 'Je, kama:' },
  'Remove it': { lg: 'Kiggyewo', sw: 'Iondoe' },
  'Lowest point': { lg: 'Wansi ddala', sw: 'Kiwango cha chini kabisa' },
  'Everyday spending': { lg: 'Ensaasaanya eya bulijjo', sw: 'Matumizi ya kila siku' },
  'a day, from your last 30 days': {
    lg: "buli lunaku, okuva mu nnaku zo 30 ezisembyeyo",
    sw: 'kwa siku, kutoka siku zako 30 zilizopita',
  },
  'Balance, day by day': { lg: 'Ensimbi eziriwo, buli lunaku', sw: 'Salio, siku kwa siku' },
  'Bill': { lg: 'Ekisale', sw: 'Bili' },
  'Money owed to you': { lg: "Ensimbi z'obanja", sw: 'Pesa unazodai' },
  'In plain words': { lg: 'Mu bigambo ebyangu', sw: 'Kwa maneno rahisi' },
  'What is counted': { lg: 'Ebibaliddwa', sw: 'Kinachohesabiwa' },
  'Late': { lg: 'Kiyise ku nnaku', sw: 'Imechelewa' },

  'The forecast starts from your balance today, takes away bills on their due dates and your usual everyday spending, and adds money owed to you on its due date. It is an estimate, not a promise.': {
    lg: "Okuteebereza kutandikira ku nsimbi z'olina leero, kuggyako ebisale ku nnaku zaabyo n'ensaasaanya yo eya bulijjo, " +
      "era kwongerako ensimbi z'obanja ku lunaku lwazo. Kuteebereza buteebereza, si kisuubizo.",
    sw: 'Utabiri unaanza na salio lako la leo, unatoa bili kwenye tarehe zake na matumizi yako ya kawaida ya kila siku, ' +
      'na unaongeza pesa unazodai kwenye tarehe yake. Ni makadirio, si ahadi.',
  },
  'What if\u2026': { lg: 'Singa\u2026', sw: 'Je, kama\u2026' },
  'Try a cost before you commit to it, for example hiring someone or buying a machine. Nothing is saved.': {
    lg: "Gezaako ssente gy'onoosaasaanya nga tonnaba kusalawo, okugeza okupangisa omukozi oba okugula ekyuma. Tewali kiterekebwa.",
    sw: 'Jaribu gharama kabla ya kuiamua, kwa mfano kuajiri mtu au kununua mashine. Hakuna kinachohifadhiwa.',
  },
  'What': { lg: 'Ki', sw: 'Nini' },
  'Cost (UGX)': { lg: 'Omuwendo (UGX)', sw: 'Gharama (UGX)' },
  'e.g. a shop helper': { lg: "okug. omuyambi mu dduuka", sw: 'mf. msaidizi wa dukani' },
  'How often': { lg: 'Emirundi emeka', sw: 'Mara ngapi' },
  'Starting': { lg: 'Okutandika', sw: 'Kuanzia' },
  'Try it': { lg: 'Gezaako', sw: 'Jaribu' },
  'Enter what it would cost': { lg: "Wandiika ssente ezinaasaasaanyizibwa", sw: 'Andika kitakachogharimu' },
  'Balance for the next {n} days': { lg: 'Ensimbi eziriwo mu nnaku {n} eziddako', sw: 'Salio kwa siku {n} zijazo' },
});

// The back end's sentences of the forecast and the what-if, keyed by their English text with
// named slots (filled in by backSentence).
TindoI18n.add('forecast', {
  'You have {amount} today across all your accounts.': {
    lg: 'Olina {amount} leero ku akawunti zo zonna.',
    sw: 'Una {amount} leo katika akaunti zako zote.',
  },
  'No everyday spending is recorded for the last 30 days, so only bills are counted.': {
    lg: "Tewali nsaasaanya ya bulijjo ewandiikiddwa mu nnaku 30 ezisembyeyo, n'olwekyo ebisale byokka bye bibaliddwa.",
    sw: 'Hakuna matumizi ya kila siku yaliyorekodiwa katika siku 30 zilizopita, kwa hivyo bili pekee ndizo zimehesabiwa.',
  },
  'Your everyday spending is about {amount} a day, based on the last {days} days.': {
    lg: 'Ensaasaanya yo eya bulijjo eri nga {amount} buli lunaku, okusinziira ku nnaku {days} ezisembyeyo.',
    sw: 'Matumizi yako ya kila siku ni karibu {amount} kwa siku, kulingana na siku {days} zilizopita.',
  },
  "On {date}, if {name} pays {amount}, you'll have about {about}.": {
    lg: "Ku {date}, {name} bw'anaasasula {amount}, ojja kuba n'ensimbi nga {about}.",
    sw: 'Tarehe {date}, {name} akilipa {amount}, utakuwa na karibu {about}.',
  },
  "{name} is late. After paying it you'll have about {about}.": {
    lg: "{name} kiyise ku lunaku lwakyo. Bw'onookisasula ojja kusigaza ensimbi nga {about}.",
    sw: '{name} imechelewa. Baada ya kuilipa utakuwa na karibu {about}.',
  },
  "On {date}, after {name}, you'll have about {about}.": {
    lg: "Ku {date}, oluvannyuma lwa {name}, ojja kuba n'ensimbi nga {about}.",
    sw: 'Tarehe {date}, baada ya {name}, utakuwa na karibu {about}.',
  },
  'Lowest point: {amount} on {date}.': {
    lg: 'Wansi ddala: {amount} ku {date}.',
    sw: 'Kiwango cha chini kabisa: {amount} tarehe {date}.',
  },
  'Money runs out around {date}. Bring money in earlier or move a bill to avoid this.': {
    lg: "Ensimbi zinaggwaawo nga ku {date}. Yingiza ensimbi mangu oba kyusa olunaku lw'ekisale okwewala kino.",
    sw: 'Pesa zitaisha karibu tarehe {date}. Ingiza pesa mapema au sogeza bili ili kuepuka hili.',
  },
  '{amount} owed to you is already late, so it is not counted here. Collecting it would help.': {
    lg: "{amount} z'obanja zaakayita ku lunaku lwazo, n'olwekyo tezibaliddwa wano. Okuzisolooza kyandiyambye.",
    sw: '{amount} unazodai zimeshachelewa, kwa hivyo hazijahesabiwa hapa. Kuzikusanya kungesaidia.',
  },
  "In {days} days you'll have about {amount}.": {
    lg: "Mu nnaku {days} ojja kuba n'ensimbi nga {amount}.",
    sw: 'Baada ya siku {days} utakuwa na karibu {amount}.',
  },
  '{date}: {name} {amount}. Balance after: {balance}': {
    lg: "{date}: {name} {amount}. Ensimbi ezisigalawo: {balance}",
    sw: '{date}: {name} {amount}. Salio baada yake: {balance}',
  },
  'Today: {balance}': { lg: 'Leero: {balance}', sw: 'Leo: {balance}' },
  'Lowest: {amount} on {date}': {
    lg: 'Wansi ddala: {amount} ku {date}',
    sw: 'Chini kabisa: {amount} tarehe {date}',
  },
  'With {label} at {cost} a month, your lowest point would be {lowest} on {date}, instead of {instead}.': {
    lg: 'Singa oyongerako {label} ku {cost} buli mwezi, wansi ddala wandibadde {lowest} ku {date}, mu kifo kya {instead}.',
    sw: 'Ukiongeza {label} kwa {cost} kwa mwezi, kiwango chako cha chini kabisa kingekuwa {lowest} tarehe {date}, badala ya {instead}.',
  },
  'With {label} at {cost}, your lowest point would be {lowest} on {date}, instead of {instead}.': {
    lg: 'Singa oyongerako {label} ku {cost}, wansi ddala wandibadde {lowest} ku {date}, mu kifo kya {instead}.',
    sw: 'Ukiongeza {label} kwa {cost}, kiwango chako cha chini kabisa kingekuwa {lowest} tarehe {date}, badala ya {instead}.',
  },
  'this cost': { lg: 'ensaasaanya eno', sw: 'gharama hii' },
  'What if': { lg: "Ensaasaanya gy'ogezaako", sw: 'Gharama unayojaribu' },
  'What if: {label}': { lg: "Ensaasaanya gy'ogezaako: {label}", sw: 'Gharama unayojaribu: {label}' },
  "On {date}, after What if: {label}, you'll have about {about}.": {
    lg: "Ku {date}, oluvannyuma lw'ensaasaanya gy'ogezaako ({label}), ojja kuba n'ensimbi nga {about}.",
    sw: 'Tarehe {date}, baada ya gharama unayojaribu ({label}), utakuwa na karibu {about}.',
  },
  'Your money already runs out in this forecast, so wait before adding a cost.': {
    lg: "Ensimbi zo zaakaggwaawo mu kuteebereza kuno, n'olwekyo linda nga tonnayongerako nsaasaanya.",
    sw: 'Pesa zako tayari zinaisha katika utabiri huu, kwa hivyo subiri kabla ya kuongeza gharama.',
  },
  'Your money would run out around {date}, so it is not affordable yet at this pace.': {
    lg: "Ensimbi zo zandiggwaawo nga ku {date}, n'olwekyo tonnaba kusobola kugisasulira ng'ogenda bw'otyo.",
    sw: 'Pesa zako zingeisha karibu tarehe {date}, kwa hivyo bado huwezi kuimudu kwa mwendo huu.',
  },
  'You would still have {amount} after {days} days, so it looks affordable.': {
    lg: "Wandisigazza {amount} oluvannyuma lw'ennaku {days}, n'olwekyo kirabika osobola okugisasulira.",
    sw: 'Bado ungekuwa na {amount} baada ya siku {days}, kwa hivyo inaonekana unaweza kuimudu.',
  },
});
